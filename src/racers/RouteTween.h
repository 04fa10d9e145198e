#pragma once
// Every move of a racer, its snowball or a ride along a route of points: through 3D space, with one
// resolution for all of them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace snowbridge {

inline constexpr int kRouteResolution = 10;  // samples per segment of a curved route

// Over `durationOrSpeed` seconds (or at that speed, once made speed-based).
engine::Tween RouteTween(engine::Transform& who, std::vector<engine::Vec3> route, float durationOrSpeed,
                         engine::PathType type = engine::PathType::CatmullRom);
// At a steady `speed` in units per second.
engine::Tween SteadyRouteTween(engine::Transform& who, std::vector<engine::Vec3> route, float speed,
                               engine::PathType type = engine::PathType::CatmullRom);

}  // namespace snowbridge
