#pragma once
// A collider's shape placed in the world for one query or one step: an oriented box or a sphere,
// with the axis-aligned bounds around it for quick rejection.
#include <array>

#include "engine/core/Math.h"

namespace engine {

struct WorldShape {
    enum class Kind { Box, Sphere };

    static WorldShape Box(Vec3 center, Quat rotation, Vec3 halfExtents);
    static WorldShape Sphere(Vec3 center, float radius);

    Kind kind = Kind::Sphere;
    // First, as the step reads the bounds of every collider and the rest of few.
    Vec3 boundsMin{0.f};
    Vec3 boundsMax{0.f};
    Vec3 center{0.f};
    // Unit axes of a box (x, y, z of its frame) and its half sizes along them.
    std::array<Vec3, 3> axes{Vec3{1.f, 0.f, 0.f}, Vec3{0.f, 1.f, 0.f}, Vec3{0.f, 0.f, 1.f}};
    Vec3 halfExtents{0.f};
    float radius = 0.f;
};

}  // namespace engine
