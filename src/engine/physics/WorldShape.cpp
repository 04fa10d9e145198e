/*
 * Builds boxes and spheres placed in the world, taking sizes by absolute value so that the bounds
 * keep min at or below max.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>

namespace engine {

WorldShape WorldShape::Box(Vec3 center, Quat rotation, Vec3 halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfExtents = glm::abs(halfExtents);
    const glm::mat3 m = glm::mat3_cast(rotation);
    s.axes = {m[0], m[1], m[2]};
    // Extent along each world axis: the box's half sizes projected onto it.
    Vec3 reach{0.f};
    // A box with half sizes 2, 1, 1 turned 90 degrees about z reaches 1 along x and 2 along y.
    for (int i = 0; i < 3; ++i) reach += glm::abs(s.axes[static_cast<std::size_t>(i)]) * s.halfExtents[i];
    s.boundsMin = center - reach;
    s.boundsMax = center + reach;
    return s;
}

WorldShape WorldShape::Sphere(Vec3 center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::abs(radius);
    s.boundsMin = center - Vec3(s.radius);
    s.boundsMax = center + Vec3(s.radius);
    return s;
}

}  // namespace engine
