/*
 * Ages the trail from the front of the queue, where the oldest point sits, and then adds the
 * object's position at the back once it has moved far enough.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = Engine::Current().clock().time;
    while (!points_.empty() && now - points_.front().born > static_cast<double>(time)) points_.pop_front();
    // Checked after ageing, so a stopped trail still runs out.
    if (!emitting) return;
    const Vec3 here = transform().position();
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
        points_.push_back({here, now});
}

}  // namespace engine
