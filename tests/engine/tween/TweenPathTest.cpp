/*
 * Checks TweenPath by itself, with no engine: Build takes a start point, waypoints and a path
 * type, and the path is then asked for positions by distance travelled. The start counts as point
 * 0, so the waypoints follow from index 1. The tests cover exact lengths on straight segments, the
 * shape and even speed of the curved type, and paths whose points coincide.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"
#include "engine/tween/TweenPath.h"

namespace engine {
namespace {

using testing::ExpectNear;

// Uneven straight segments: 3 up the z axis, 4 across, 1 up.
const std::vector<Vec3> kCorner = {{0, 0, 3}, {4, 0, 3}, {4, 1, 3}};
// A winding 3D walk.
const std::vector<Vec3> kWinding = {{1, 0.5f, 2}, {-1, 1, 4}, {2, 0, 6}, {0, 2, 9}};

TEST(TweenPathTest, LinearPathMeasuresItsSegmentsExactly) {
    TweenPath path;
    path.Build({0, 0, 0}, kCorner, PathType::Linear, 10);
    ASSERT_EQ(path.points().size(), 4u);
    EXPECT_FLOAT_EQ(path.length(), 8.f);
    EXPECT_FLOAT_EQ(path.DistanceAtPoint(1), 3.f);
    EXPECT_FLOAT_EQ(path.DistanceAtPoint(2), 7.f);
    EXPECT_FLOAT_EQ(path.DistanceAtPoint(3), 8.f);

    struct Case {
        float distance;
        Vec3 expected;
    };
    // Distances outside the path are held to its ends: -1 gives the start and 20 the last point.
    // At 5 the path is 2 units past the corner at 3, on the segment along x, hence (2, 0, 3).
    for (const Case& c : {Case{-1.f, {0, 0, 0}}, Case{1.5f, {0, 0, 1.5f}}, Case{3.f, {0, 0, 3}},
                          Case{5.f, {2, 0, 3}}, Case{7.5f, {4, 0.5f, 3}}, Case{20.f, {4, 1, 3}}}) {
        SCOPED_TRACE(c.distance);
        ExpectNear(path.PointAt(c.distance), c.expected);
    }
    // Normalized first, so only the direction of the tangent is checked and not its length.
    ExpectNear(glm::normalize(path.TangentAt(5.f)), {1, 0, 0});
}

TEST(TweenPathTest, CatmullRomPassesThroughEveryWaypointAndCurvesBetween) {
    TweenPath path;
    path.Build({0, 0, 0}, kWinding, PathType::CatmullRom, 10);
    ASSERT_EQ(path.points().size(), 5u);
    for (std::size_t k = 0; k < path.points().size(); ++k) {
        SCOPED_TRACE(k);
        ExpectNear(path.PointAt(path.DistanceAtPoint(k)), path.points()[k], 1e-3f);
    }
    // Half-way along the second segment the curve is well off the straight chord.
    const float middle = (path.DistanceAtPoint(1) + path.DistanceAtPoint(2)) / 2.f;
    // kWinding leaves out the start, so its entries 0 and 1 are the path's points 1 and 2.
    const Vec3 chordMiddle = (kWinding[0] + kWinding[1]) / 2.f;
    EXPECT_GT(math::Distance(path.PointAt(middle), chordMiddle), 0.05f);
    // A curve is longer than its chords.
    float chords = math::Distance({0, 0, 0}, kWinding[0]);
    for (std::size_t i = 1; i < kWinding.size(); ++i) chords += math::Distance(kWinding[i - 1], kWinding[i]);
    EXPECT_GT(path.length(), chords);
}

TEST(TweenPathTest, EqualDistancesAreEqualStretchesOfArc) {
    TweenPath path;
    path.Build({0, 0, 0}, kWinding, PathType::CatmullRom, 10);
    const int steps = 400;
    // If distance were not spread evenly along the arc, points would bunch up in some places and
    // spread out in others. The shortest and longest of the 400 gaps must both stay within 1% of
    // this step.
    const float step = path.length() / steps;
    float shortest = 1e9f, longest = 0.f;
    for (int i = 0; i < steps; ++i) {
        const float d = math::Distance(path.PointAt(step * static_cast<float>(i)),
                                       path.PointAt(step * static_cast<float>(i + 1)));
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
    }
    EXPECT_GT(shortest, 0.99f * step);
    EXPECT_LT(longest, 1.01f * step);
}

TEST(TweenPathTest, FirstWaypointAtTheStartIsNotDoubled) {
    struct Case {
        PathType type;
        Vec3 first;
        std::size_t points;
    };
    // Start plus five waypoints would be 6 points. A first waypoint 0.00005 from the start is
    // merged with it and leaves 5; one 0.01 away is kept.
    for (const Case& c :
         {Case{PathType::Linear, {0, 0, 0}, 5}, Case{PathType::CatmullRom, {0, 0, 0}, 5},
          Case{PathType::CatmullRom, {0.00005f, 0, 0}, 5}, Case{PathType::CatmullRom, {0.01f, 0, 0}, 6}}) {
        SCOPED_TRACE(c.points);
        std::vector<Vec3> waypoints = kWinding;
        waypoints.insert(waypoints.begin(), c.first);
        TweenPath doubled, plain;
        doubled.Build({0, 0, 0}, waypoints, c.type, 10);
        plain.Build({0, 0, 0}, kWinding, c.type, 10);
        EXPECT_EQ(doubled.points().size(), c.points);
        // Only a merged point must leave the path just as it is without that waypoint.
        if (c.points == 5) {
            EXPECT_FLOAT_EQ(doubled.length(), plain.length());
            ExpectNear(doubled.PointAt(1.f), plain.PointAt(1.f));
        }
    }
}

TEST(TweenPathTest, PathWithNowhereToGoStaysAtTheStart) {
    TweenPath path;
    // The single waypoint equals the start, so there is no length to divide by; the position must
    // stay put and the tangent be zero, not NaN.
    path.Build({1, 2, 3}, {{1, 2, 3}}, PathType::CatmullRom, 10);
    EXPECT_FLOAT_EQ(path.length(), 0.f);
    ExpectNear(path.PointAt(5.f), {1, 2, 3});
    ExpectNear(path.TangentAt(0.f), Vec3(0.f));
}

}  // namespace
}  // namespace engine
