#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Apart, so that the common case stays a few loads and compares.
[[gnu::noinline]] const WorldShape& BoxCollider::Reshape() const {
    const Transform& t = transform();
    // Still colliders are asked for their shape every step, and most of them never move.
    if (knownStill()) t.WatchChain();
    cached_ = WorldShape::Box(t.TransformPoint(center), t.rotation(), 0.5f * size * t.lossyScale());
    cachedAt_ = Transform::currentStamp();
    cachedCenter_ = center;
    cachedSize_ = size;
    cacheValid_ = true;
    return cached_;
}

}  // namespace engine
