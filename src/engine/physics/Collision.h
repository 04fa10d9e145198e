#pragma once
// Narrow-phase tests between world shapes: separating axes for two oriented boxes, closest points
// for a sphere against a box, centre distance for two spheres, slabs for a ray against a box.
//
// Shapes that only touch do not overlap: an overlap needs a penetration depth above zero.
#include "engine/physics/WorldShape.h"

namespace engine::collision {

// Asked for most pairs of every step, so it is here to be inlined.
inline bool BoundsOverlap(const WorldShape& a, const WorldShape& b) {
    return a.boundsMin.x < b.boundsMax.x && b.boundsMin.x < a.boundsMax.x && a.boundsMin.y < b.boundsMax.y &&
           b.boundsMin.y < a.boundsMax.y && a.boundsMin.z < b.boundsMax.z && b.boundsMin.z < a.boundsMax.z;
}

// Whether a and b overlap; if so, the unit normal and depth that push `a` out of `b` along the axis
// of least penetration.
bool Penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth);
bool Overlaps(const WorldShape& a, const WorldShape& b);

// The first point where a ray from `origin` along the unit `direction` enters the shape within
// `maxDistance`. A ray that starts inside the shape does not hit it.
bool RayCast(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
             Vec3& normal);

}  // namespace engine::collision
