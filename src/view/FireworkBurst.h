#pragma once
// FireworkBurst: one firework shell, played each time its object is shown. After `delay` a bright
// rocket climbs from the object's origin to `burstAt`, then the sparks (the children of `burst`, each
// built where it gets to at the full spread) fly out from there, slowing as they spread, sag a little and
// fade away; at the end everything but the object itself is hidden. A shell on the left of the world's middle
// leans left as it climbs, one on the right leans right, so two side by side open apart.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace snowbridge {

class FireworkBurst : public engine::Component {
  public:
    enum class Phase { Waiting, Rising, Bursting, Done };

    float delay = 0.f;
    float riseTime = 0.3f;
    float burstTime = 1.f;
    engine::Vec3 burstAt{0.f, 1.f, 0.f};  // In the object's own units.
    float lean = 0.f;                     // Sideways, away from the world's middle, added to burstAt.x.
    float spread = 0.45f;                 // How far the sparks get from the burst.
    float sag = 0.12f;                    // How far they have dropped by the end.
    engine::Ref<engine::GameObject> rocket;
    engine::Ref<engine::GameObject> burst;
    // The sparks' own materials, faded together; nothing else draws with them.
    std::vector<std::shared_ptr<engine::Material>> inks;

    Phase phase() const;
    float duration() const { return delay + riseTime + burstTime; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Spark {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 direction{0.f, 1.f, 0.f};
        engine::Vec3 scale{1.f};
    };

    void Place(float elapsed);

    std::vector<Spark> sparks_;
    float elapsed_ = 0.f;
};

}  // namespace snowbridge
