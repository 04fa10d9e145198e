/*
 * Plays a short effect whose whole look follows from one number, the age in seconds. Play sets the
 * age to zero, Update advances it and passes it to Pose, which works out position, size and alpha
 * afresh each time. A negative age means idle. OnDisable is the common ending, reached when the
 * component is disabled or when Update passes the longest of the three durations.
 */
#include "ui/LandingFx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/SoundController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

namespace snowbridge {

void LandingFx::Play() {
    // The resting height is read only while idle. A second Play in mid-hop would otherwise take
    // the lifted position for rest and leave the portrait too high.
    if (age_ < 0.f)
        if (engine::RectTransform* p = portrait.get()) rest_ = p->anchoredPosition.y;
    age_ = 0.f;
    if (engine::Text* label = nameLabel.get()) {
        label->text = skinName;
        label->gameObject().SetActive(true);
    }
    for (const engine::Ref<engine::Image>& s : sparks)
        if (engine::Image* i = s.get()) i->gameObject().SetActive(true);
    Pose(0.f);
    if (SoundController* sound = SoundController::ins.get()) SoundController::PlaySoundOneShot(sound->win);
}

void LandingFx::Pose(float t) {
    if (engine::RectTransform* p = portrait.get()) {
        // Two hops, the second lower, each a half sine.
        float lift = 0.f;
        if (t < kJumpSeconds) {
            // hop runs from 0 to 2 and its fraction restarts the sine halfway. At t = 0.175 hop is
            // 0.5 and the lift is the full 46; at t = 0.525 hop is 1.5 and the lift is 0.45 of
            // that, 20.7.
            const float hop = t / kJumpSeconds * 2.f;
            const float height = hop < 1.f ? 1.f : 0.45f;
            lift = height * std::sin(std::numbers::pi_v<float> * (hop - std::floor(hop)));
        }
        p->anchoredPosition.y = rest_ + kJumpHeight * lift;
    }
    const float u = std::min(t / kSparkSeconds, 1.f);
    const auto count = static_cast<float>(std::max<std::size_t>(sparks.size(), 1));
    for (std::size_t k = 0; k < sparks.size(); ++k) {
        engine::Image* spark = sparks[k].get();
        if (!spark) continue;
        // The quarter step turns the whole ring: eight sparks start at 11.25 degrees and follow
        // every 45.
        const float angle = 2.f * std::numbers::pi_v<float> * (static_cast<float>(k) + 0.25f) / count;
        // Fast out, slowing, and fading as they go.
        const float reach = kSparkReach * (1.f - (1.f - u) * (1.f - u)) * (k % 2 == 0 ? 1.f : 0.7f);
        auto* rect = spark->GetComponent<engine::RectTransform>();
        rect->anchoredPosition = {std::cos(angle) * reach, std::sin(angle) * reach};
        spark->color.a = 1.f - u;
        const float size = 34.f * (1.f - 0.5f * u);
        rect->sizeDelta = {size, size};
    }
    if (engine::Text* label = nameLabel.get()) {
        // The name pops in, a little bigger and back, then fades over its last third.
        const float grow = std::min(t / 0.25f, 1.f);
        // Starts at 0.6, peaks just above 1 when grow is about 0.8, and settles at 1 as the sine
        // returns to zero.
        const float scale = 0.6f + 0.4f * grow + 0.15f * std::sin(std::numbers::pi_v<float> * grow);
        label->transform().setLocalScale({scale, scale, 1.f});
        // The quotient stays above 1 until about 1.47 seconds, so the clamp holds the name fully
        // opaque until then.
        label->color.a = std::clamp((kNameSeconds - t) / (kNameSeconds / 3.f), 0.f, 1.f);
    }
}

void LandingFx::Update() {
    if (age_ < 0.f) return;
    age_ += engine::Time::unscaledDeltaTime();
    const float end = std::max({kJumpSeconds, kSparkSeconds, kNameSeconds});
    if (age_ >= end) {
        OnDisable();
        return;
    }
    Pose(age_);
}

void LandingFx::OnDisable() {
    // Before a first Play rest_ is still 0, and posing would move the portrait there.
    if (age_ < 0.f) return;
    Pose(kJumpSeconds);  // Back at rest.
    age_ = -1.f;
    for (const engine::Ref<engine::Image>& s : sparks)
        if (engine::Image* i = s.get()) i->gameObject().SetActive(false);
    if (engine::Text* label = nameLabel.get()) label->gameObject().SetActive(false);
}

}  // namespace snowbridge
