#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

const WorldShape& SphereCollider::worldShape() const {
    const Transform& t = transform();
    if (cacheValid_ && t.chainStamp() <= cachedAt_ && center == cachedCenter_ && radius == cachedRadius_)
        return cached_;
    const Vec3 scale = glm::abs(t.lossyScale());
    cached_ = WorldShape::Sphere(t.TransformPoint(center), radius * std::max({scale.x, scale.y, scale.z}));
    cachedAt_ = Transform::currentStamp();
    cachedCenter_ = center;
    cachedRadius_ = radius;
    cacheValid_ = true;
    return cached_;
}

}  // namespace engine
