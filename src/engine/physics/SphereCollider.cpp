#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    return WorldShape::Sphere(t.TransformPoint(center), radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
