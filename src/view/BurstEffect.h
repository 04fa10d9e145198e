#pragma once
// BurstEffect: each time its object is shown, flings its children outward from where they were built
// (away from the object's origin, a little up, then falling) while they shrink away; after
// `duration` seconds they are hidden until the next showing. Pooled effects replay it on every spawn.
#include <vector>

#include "engine/core/Component.h"

namespace snowbridge {

class BurstEffect : public engine::Component {
  public:
    void Awake() override;
    bool viewOnly() const override { return true; }
    void OnEnable() override;
    void LateUpdate() override;

    float duration = 0.8f;
    float spread = 1.2f;   // How far a bit flies out, in the effect's own units.
    float gravity = 1.5f;  // How far it has dropped by the end.

  private:
    struct Bit {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 position{0.f};
        engine::Vec3 scale{1.f};
        engine::Vec3 direction{0.f, 1.f, 0.f};
    };

    void Place(float elapsed);

    std::vector<Bit> bits_;
    float elapsed_ = 0.f;
};

}  // namespace snowbridge
