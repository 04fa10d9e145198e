#pragma once
// LandingFx: the cheer of a slot that the shop's roulette lands on with a new skin: the portrait jumps
// twice, sparks fly out of the slot and fade, the win jingle plays and the skin's name shows over the
// stage for a while.
// Runs on real time, so it plays the same while the game is held.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace snowbridge {

class LandingFx : public engine::Component {
  public:
    static constexpr float kJumpSeconds = 0.7f;
    static constexpr float kJumpHeight = 46.f;
    static constexpr float kSparkSeconds = 0.9f;
    static constexpr float kSparkReach = 190.f;
    static constexpr float kNameSeconds = 2.2f;

    std::string skinName;
    engine::Ref<engine::RectTransform> portrait;
    std::vector<engine::Ref<engine::Image>> sparks;  // Spread evenly round the slot.
    engine::Ref<engine::Text> nameLabel;             // Shared by the slots.

    void Play();
    bool playing() const { return age_ >= 0.f; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Pose(float t);
    float age_ = -1.f;
    float rest_ = 0.f;  // The portrait's height at rest.
};

}  // namespace snowbridge
