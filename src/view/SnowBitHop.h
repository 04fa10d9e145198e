#pragma once
// SnowBitHop: a bit of snow thrown off a rolling ball makes one short hop outward from where it was
// spawned, lands, and shrinks away within `duration` seconds; it starts over each time it is shown.
// The hop's heading comes from the spawn point itself, so a run replays the same.
#include "engine/core/Component.h"

namespace snowbridge {

class SnowBitHop : public engine::Component {
  public:
    void OnEnable() override;
    bool viewOnly() const override { return true; }
    void LateUpdate() override;

    float duration = 0.6f;
    float height = 0.3f;
    float distance = 0.35f;

  private:
    bool started_ = false;
    float elapsed_ = 0.f;
    engine::Vec3 from_{0.f};
    engine::Vec3 heading_{0.f, 0.f, 1.f};
    engine::Vec3 scale_{1.f};
};

}  // namespace snowbridge
