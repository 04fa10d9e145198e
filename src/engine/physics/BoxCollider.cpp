#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

const WorldShape& BoxCollider::worldShape() const {
    const Transform& t = transform();
    if (cacheValid_ && t.chainStamp() <= cachedAt_ && center == cachedCenter_ && size == cachedSize_)
        return cached_;
    cached_ = WorldShape::Box(t.TransformPoint(center), t.rotation(), 0.5f * size * t.lossyScale());
    cachedAt_ = Transform::currentStamp();
    cachedCenter_ = center;
    cachedSize_ = size;
    cacheValid_ = true;
    return cached_;
}

}  // namespace engine
