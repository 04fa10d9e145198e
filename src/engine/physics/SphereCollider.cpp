#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Apart, so that the common case stays a few loads and compares.
[[gnu::noinline]] const WorldShape& SphereCollider::Reshape() const {
    const Transform& t = transform();
    // Still colliders are asked for their shape every step, and most of them never move.
    if (knownStill()) t.WatchChain();
    const Vec3 scale = glm::abs(t.lossyScale());
    cached_ = WorldShape::Sphere(t.TransformPoint(center), radius * std::max({scale.x, scale.y, scale.z}));
    cachedAt_ = Transform::currentStamp();
    cachedCenter_ = center;
    cachedRadius_ = radius;
    cacheValid_ = true;
    return cached_;
}

}  // namespace engine
