#include "view/BoosterFx.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace snowbridge {

void BoosterFx::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    if (spin != 0.f) t.Rotate(engine::Vec3(0.f, spin * dt, 0.f));
    const float span = front - back;
    if (streamSpeed == 0.f || span <= 0.f) return;
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        engine::Transform& streak = t.GetChild(i);
        engine::Vec3 p = streak.localPosition();
        // Streaks further out go a little faster, so they never move as one block.
        p.z -= streamSpeed * dt * (1.f + 0.15f * static_cast<float>(i % 3));
        while (p.z < back) p.z += span;
        streak.setLocalPosition(p);
    }
}

}  // namespace snowbridge
