#pragma once
// The long-lived ad and analytics objects: the ad facade with its mediation wrapper, the timed mode,
// the local house-ads service and its cards, the analytics manager with the local analytics and
// remote-configuration services, and the session hooks.
namespace engine {
class Scene;
}

namespace snowbridge::content {

struct GameContent;

// Every static text of the ad cards, by its language-table key, in English.
struct AdText {
    const char* key;
    const char* english;
};
inline constexpr AdText kAdTexts[] = {
    {"ads_badge", "Ad"},
    {"ads_inter_title", "A new look awaits!"},
    {"ads_inter_line", "Try this skin in the shop"},
    {"ads_close", "Close"},
    {"ads_reward_title", "Your reward is coming"},
    {"ads_reward_wait", "Reward in"},
    {"ads_reward_done", "Reward earned!"},
    {"ads_skip", "Skip"},
    {"ads_banner", "Snowbridge: new skins in the shop!"},
};
const char* AdEnglish(const char* key);

// Made once, in the first scene, and kept across scene loads.
void BuildAdsObjects(engine::Scene& scene, const GameContent& content);

}  // namespace snowbridge::content
