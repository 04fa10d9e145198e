#pragma once
// The ad and attribution account: the SDK key, the built-in ad unit ids (replaced by the
// GlimmerfoxConfig resource's) and the attribution host. Settings, never compiled in; read from
// assets/services/account.json.
#include <filesystem>
#include <string>

namespace engine::data {
class Value;
}

namespace snowbridge {

struct AccountConfig {
    std::string sdkKey;          // 86 letters, digits, "-" and "_".
    std::string bannerAdUnitId;  // Each 16 lowercase hexadecimal digits.
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string attributionHost;

    static AccountConfig Load(const std::filesystem::path& file);
};

// Checks the form of an ad unit id (16 lowercase hexadecimal digits); throws at `v` otherwise.
void CheckAdUnitId(const engine::data::Value& v);

}  // namespace snowbridge
