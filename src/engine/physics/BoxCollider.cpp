#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    return WorldShape::Box(t.TransformPoint(center), t.rotation(), 0.5f * size * t.lossyScale());
}

}  // namespace engine
