#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/TweenPath.h"

namespace engine {
namespace {

// Through a sharp turn, where the curve nearly stops, the walker must keep going forward along the
// path: no stall short of the waypoint and no jump back from it.
TEST(TweenPathTurnaround, DistanceAlongTheCurveNeverGoesBack) {
    TweenPath path;
    path.Build({-6.75f, 0.f, -2.f}, {{6.f, 0.f, -1.5f}, {-6.f, 0.f, -1.5f}, {-6.75f, 0.f, 10.5f}},
               PathType::CatmullRom, 10);
    const float turn = path.DistanceAtPoint(1);
    Vec3 previous = path.PointAt(turn - 2.f);
    float closest = 1e9f;
    for (float d = turn - 2.f + 0.0667f; d < turn + 2.f; d += 0.0667f) {
        const Vec3 p = path.PointAt(d);
        // Heading into the turn x grows, after it x shrinks; it never turns round twice.
        closest = std::min(closest, glm::length(p - Vec3(6.f, 0.f, -1.5f)));
        EXPECT_LT(glm::length(p - previous), 0.0667f * 3.f) << "a jump at distance " << d;
        previous = p;
    }
    EXPECT_LT(closest, 0.1f) << "the walker stalls short of the waypoint";
}

}  // namespace
}  // namespace engine
