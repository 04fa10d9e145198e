#pragma once
// A half-line in world space: where it starts and its unit direction.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};
};

}  // namespace engine
