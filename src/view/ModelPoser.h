#pragma once
// ModelPoser: poses a character model's parts (Torso, Head, Hat, ArmL, ArmR, LegL, LegR, children of
// the object that carries the Animator) from the animator's current state and clip time, after the
// frame's movement. Each part keeps the place and rotation it was built with as its rest, and every
// pose is an offset from that rest; a state it does not know, or disabling the poser, gives the rest
// pose back.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace snowbridge {

class ModelPoser : public engine::Component {
  public:
    enum Part { Torso, Head, Hat, ArmL, ArmR, LegL, LegR, kParts };

    void Awake() override;
    bool viewOnly() const override { return true; }
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Rest {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 position{0.f};
        engine::Quat rotation{1.f, 0.f, 0.f, 0.f};
    };

    void Restore();
    // The root is moved only by the poses that lift or lay down the whole figure.
    void RestoreRoot();

    engine::Ref<engine::Animator> animator_;
    std::array<Rest, kParts> parts_{};
    Rest root_;
    bool rootPosed_ = false;
};

}  // namespace snowbridge
