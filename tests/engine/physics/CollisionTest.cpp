/*
 * Checks the collision functions on boxes and spheres built directly as WorldShape values, with no
 * scene or engine. Tables of named cases give expected answers for overlap, for the push-out
 * normal and depth, and for ray hits. Sweeps then move pairs of shapes through touching and
 * require Overlaps to agree with Penetration, in both orders where the order could matter. Shapes
 * that merely touch count as apart, while a ray may hit exactly at its greatest distance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collision.h"

namespace engine {
namespace {

// Half of this, about 0.707, is how far a unit cube turned by 45 degrees reaches from its centre.
constexpr float kRoot2 = 1.41421356f;

// Takes the full edge length, while Box takes half sizes: a unit cube reaches 0.5 from its centre,
// so two square ones touch at distance 1.
WorldShape Cube(Vec3 center, float size = 1.f, Quat rotation = math::Identity()) {
    return WorldShape::Box(center, rotation, Vec3(0.5f * size));
}

// A thin rod skew to the edge of a cube of size 2 where y = z = 1: every face axis of the two boxes
// overlaps, and only the cross product of the two edge directions can separate them.
WorldShape SkewRod(float offset) {
    // The cross product of this direction and the cube's x edge points along (0, 1, 1), which is
    // the way out below. That makes it the one axis able to separate the two boxes.
    const Vec3 along = glm::normalize(Vec3{1.f, 1.f, -1.f});
    const Vec3 out = glm::normalize(Vec3{0.f, 1.f, 1.f});
    const Vec3 side = glm::cross(along, out);
    // Turns the rod's square section by 45 degrees about its length, so that an edge and not a
    // face points at the cube. That edge reaches 0.1 * 1.414 = 0.141 from the rod's axis and the
    // cube's edge lies 1.414 out, so the two touch at an offset of about 1.556.
    const Vec3 y = glm::normalize(out + side);
    const Vec3 z = glm::cross(along, y);
    const Quat rotation = glm::quat_cast(glm::mat3(along, y, z));
    return WorldShape::Box(out * offset, rotation, {3.f, 0.1f, 0.1f});
}

struct OverlapCase {
    const char* name;
    WorldShape a;
    WorldShape b;
    bool overlap;
};

// Without this, googletest would print the raw bytes of the case on a failure.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// The overlap test asked of pairs, each checked against the push-out test's answer; a sweep shows
// something only once it has met pairs of both answers.
struct PushOutAgreement {
    int overlapping = 0, apart = 0;
    void Check(const WorldShape& a, const WorldShape& b) {
        Vec3 normal;
        float depth = 0.f;
        const bool pushes = collision::Penetration(a, b, normal, depth);
        // Compares yes or no alone; the normal and depth are not looked at. A mismatch does not
        // stop the sweep, so one run shows every pair that disagrees.
        EXPECT_EQ(collision::Overlaps(a, b), pushes);
        (pushes ? overlapping : apart) += 1;
    }
    // Call this after the sweep. Pairs that were all apart, or all overlapping, would agree even
    // if both functions gave a constant answer.
    void ExpectBothAnswersMet() const {
        EXPECT_GT(overlapping, 0);
        EXPECT_GT(apart, 0);
    }
};

TEST_P(OverlapTest, AgreesBothWaysRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(collision::Overlaps(c.a, c.b), c.overlap);
    EXPECT_EQ(collision::Overlaps(c.b, c.a), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTest,
    ::testing::Values(
        OverlapCase{"BoxesApart", Cube({0, 0, 0}), Cube({1.2f, 0, 0}), false},
        OverlapCase{"BoxesTouching", Cube({0, 0, 0}), Cube({1.f, 0, 0}), false},
        OverlapCase{"BoxesOverlapping", Cube({0, 0, 0}), Cube({0.9f, 0, 0}), true},
        OverlapCase{"TurnedBoxReachesFurther", Cube({0, 0, 0}),
                    Cube({1.15f, 0, 0}, 1.f, math::Euler(0, 45, 0)), true},
        // The bounds of the turned box overlap the cube, the box itself does not.
        OverlapCase{"TurnedBoxCornerPassesBy", Cube({0, 0, 0}),
                    Cube({1.05f, 1.05f, 0}, 1.f, math::Euler(0, 0, 45)), false},
        OverlapCase{"TurnedBoxFaceMeetsCorner", Cube({0, 0, 0}),
                    Cube({0.8f, 0.8f, 0}, 1.f, math::Euler(0, 0, 45)), true},
        OverlapCase{"SkewEdgesPassBy", Cube({0, 0, 0}, 2.f), SkewRod(1.7f), false},
        OverlapCase{"SkewEdgesCross", Cube({0, 0, 0}, 2.f), SkewRod(1.5f), true},
        OverlapCase{"FlatBoxCrossedByCube", WorldShape::Box({0, 0, 0}, math::Identity(), {2, 0, 2}),
                    Cube({0, 0.4f, 0}), true},
        OverlapCase{"SphereIntoBoxFace", Cube({0, 0, 0}), WorldShape::Sphere({0.9f, 0, 0}, 0.5f), true},
        OverlapCase{"SphereTouchingBoxFace", Cube({0, 0, 0}), WorldShape::Sphere({1.f, 0, 0}, 0.5f), false},
        OverlapCase{"SphereNearBoxCorner", Cube({0, 0, 0}), WorldShape::Sphere({0.8f, 0.8f, 0}, 0.5f), true},
        OverlapCase{"SphereBesideBoxCorner", Cube({0, 0, 0}), WorldShape::Sphere({0.9f, 0.9f, 0}, 0.5f),
                    false},
        OverlapCase{"SphereInsideBox", Cube({0, 0, 0}, 4.f), WorldShape::Sphere({0.5f, 0, 0}, 0.1f), true},
        OverlapCase{"PointInsideBox", Cube({0, 0, 0}), WorldShape::Sphere({0.2f, 0, 0}, 0.f), true},
        OverlapCase{"SphereBesideTurnedBox", Cube({0, 0, 0}, 1.f, math::Euler(0, 45, 0)),
                    WorldShape::Sphere({0.6f, 0, 0.6f}, 0.1f), false},
        OverlapCase{"SpheresOverlapping", WorldShape::Sphere({0, 0, 0}, 0.5f),
                    WorldShape::Sphere({0, 0.9f, 0}, 0.5f), true},
        OverlapCase{"SpheresTouching", WorldShape::Sphere({0, 0, 0}, 0.5f),
                    WorldShape::Sphere({0, 1.f, 0}, 0.5f), false}),
    [](const ::testing::TestParamInfo<OverlapCase>& p) { return std::string(p.param.name); });

// Trigger contacts ask only whether two boxes overlap; the answer must be the one the push-out test
// gives, right up to touching, for turned boxes and for edges meeting edges.
TEST(OverlapTest, BoxesOverlapExactlyWhenThePushOutFindsADepth) {
    const Quat turns[] = {math::Identity(), math::Euler(0, 45, 0), math::Euler(0, 0, 45),
                          math::Euler(30, 60, 10), math::Euler(90, 0, 0)};
    // The first rod crosses the cube's edge and the other two pass it, since touching lies near
    // 1.556.
    const WorldShape rods[] = {SkewRod(1.5f), SkewRod(1.6f), SkewRod(1.7f)};
    PushOutAgreement pairs;
    for (const Quat& ta : turns)
        for (const Quat& tb : turns)
            for (int step = 0; step <= 16; ++step) {
                const float x = 0.6f + 0.05f * static_cast<float>(step);  // Passes 1.0, where cubes touch.
                pairs.Check(Cube({0, 0, 0}, 1.f, ta), Cube({x, 0.25f * x, 0}, 1.f, tb));
                // Moves along the diagonal with the order of the shapes swapped, so corners meet
                // as well as faces.
                pairs.Check(Cube({x, x, 0}, 1.f, tb), Cube({0, 0, 0}, 1.f, ta));
            }
    for (const WorldShape& rod : rods) {
        pairs.Check(Cube({0, 0, 0}, 2.f), rod);
        pairs.Check(rod, Cube({0, 0, 0}, 2.f));
    }
    pairs.ExpectBothAnswersMet();
}

// Boxes square to the world take a short way to the answer; it must be the push-out test's answer on
// every axis, at touching, for boxes of unlike sizes, and when an axis holds a negative zero.
TEST(OverlapTest, BoxesSquareToTheWorldOverlapExactlyWhenThePushOutFindsADepth) {
    WorldShape signedZeros = WorldShape::Box(Vec3(0.f), math::Identity(), {0.5f, 1.f, 2.f});
    // A negative zero equals zero when compared as a float but has other bits, so a box like this
    // must still be taken as square to the world.
    signedZeros.axes = {Vec3{1.f, -0.f, 0.f}, Vec3{-0.f, 1.f, -0.f}, Vec3{0.f, -0.f, 1.f}};
    const WorldShape others[] = {WorldShape::Box(Vec3(0.f), math::Identity(), {0.5f, 1.f, 2.f}), signedZeros,
                                 WorldShape::Box(Vec3(0.f), math::Identity(), {3.f, 0.25f, 0.5f})};
    PushOutAgreement pairs;
    for (const WorldShape& a : others)
        for (const WorldShape& shape : others)
            for (int axis = 0; axis < 3; ++axis)
                for (int step = 0; step <= 24; ++step) {
                    // Only the centre of the copy is moved. Its boundsMin and boundsMax keep the
                    // values they had around the origin, so this sweep is no test of the bounds.
                    WorldShape b = shape;
                    // Runs through the touching distance of every pair of sizes above.
                    b.center[axis] = 0.25f * static_cast<float>(step);
                    // A small shift on the next axis, less than the smallest sum of half sizes
                    // there (0.25 + 0.25), so the swept axis alone decides the answer. Steps of
                    // 0.25 are exact in floating point and land right on the touching distances,
                    // such as 0.5 + 3 = 3.5 on x.
                    b.center[(axis + 1) % 3] = 0.125f;
                    SCOPED_TRACE(::testing::Message() << "axis " << axis << " at " << b.center[axis]);
                    pairs.Check(a, b);
                }
    pairs.ExpectBothAnswersMet();
}

// A box square to the world against one turned about a single world axis (a racer's volume on the
// course): edge axes that lie along a world axis are passed over as already tried, and the answer must
// still be the push-out test's, through touching, at every turn, whichever box comes first.
TEST(OverlapTest, ASquareBoxAndABoxTurnedAboutOneAxisOverlapExactlyWhenThePushOutFindsADepth) {
    PushOutAgreement pairs;
    // At 0 and 90 degrees the turned box is square to the world again, so the sweep also covers
    // the ends of the range, where sines and cosines may be slightly off zero.
    for (int about = 0; about < 3; ++about)
        for (int degrees = 0; degrees <= 90; degrees += 15) {
            Vec3 euler(0.f);
            euler[about] = static_cast<float>(degrees);
            const WorldShape square = WorldShape::Box(Vec3(0.f), math::Identity(), {1.f, 0.5f, 2.f});
            for (int step = 0; step <= 20; ++step) {
                const float d = 0.15f * static_cast<float>(step);
                // Moves away on all three axes by unequal amounts, so that different axes come to
                // separate the boxes as the turn changes.
                const WorldShape turned =
                    WorldShape::Box({d, 0.5f * d, 0.75f * d}, math::Euler(euler), {0.3f, 0.8f, 0.3f});
                SCOPED_TRACE(::testing::Message() << "about " << about << " by " << degrees << " at " << d);
                pairs.Check(square, turned);
                pairs.Check(turned, square);
            }
        }
    pairs.ExpectBothAnswersMet();
}

// A sphere and a box are asked whether they overlap without the push-out; the answer must be the push-out
// test's, from outside the box, across its faces, edges and corners, through touching, and from a centre
// inside it, whichever shape comes first.
TEST(OverlapTest, ASphereAndABoxOverlapExactlyWhenThePushOutFindsADepth) {
    const WorldShape boxes[] = {Cube({0, 0, 0}, 1.f), Cube({0, 0, 0}, 1.f, math::Euler(0, 45, 0)),
                                WorldShape::Box(Vec3(0.f), math::Euler(30, 60, 10), {0.5f, 1.f, 2.f})};
    // Towards a face, the opposite side of another axis, an edge, a corner, and a slanted way that
    // favours none of them. These are directions in the world, so on the turned boxes they meet
    // other features.
    const Vec3 ways[] = {{1, 0, 0}, {0, -1, 0}, {1, 1, 0}, {1, 1, 1}, {-0.3f, 0.2f, 0.9f}};
    const float radii[] = {0.f, 0.25f, 1.f};
    PushOutAgreement pairs;
    for (const WorldShape& box : boxes)
        for (const Vec3& way : ways)
            for (float radius : radii)
                for (int step = 0; step <= 24; ++step) {
                    // The way is normalised first, so the step is a true distance from the box's
                    // centre, from 0 to 3. Step 0 puts the two centres together, where there is no
                    // direction from one to the other.
                    const WorldShape ball =
                        WorldShape::Sphere(glm::normalize(way) * (0.125f * static_cast<float>(step)), radius);
                    SCOPED_TRACE(::testing::Message() << "radius " << radius << " step " << step);
                    pairs.Check(ball, box);
                    pairs.Check(box, ball);
                }
    pairs.ExpectBothAnswersMet();
}

struct PushCase {
    const char* name;
    WorldShape a;
    WorldShape b;
    // Points the way the first shape has to move to get clear of the second, so swapping the
    // shapes flips its sign.
    Vec3 normal;
    float depth;
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class PenetrationTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(PenetrationTest, PushesTheFirstShapeOutAlongTheShallowestAxis) {
    const PushCase& c = GetParam();
    Vec3 normal;
    float depth = 0.f;
    // Stops here when no overlap is found, since the normal is not set beforehand and would mean
    // nothing.
    ASSERT_TRUE(collision::Penetration(c.a, c.b, normal, depth));
    EXPECT_TRUE(math::NearlyEqual(normal, c.normal)) << normal.x << " " << normal.y << " " << normal.z;
    EXPECT_NEAR(depth, c.depth, 1e-4f);
}

// Half sizes again: the top lies at y = 0.5 and the sides at x = 5 and -5.
const WorldShape kFloor = WorldShape::Box({0, 0, 0}, math::Identity(), {5.f, 0.5f, 5.f});

INSTANTIATE_TEST_SUITE_P(
    Shapes, PenetrationTest,
    ::testing::Values(
        PushCase{"BoxSunkIntoFloor", Cube({0, 0.95f, 0}), kFloor, {0, 1, 0}, 0.05f},
        PushCase{"BoxSunkNearFloorEdge", Cube({4.8f, 0.9f, 0}), kFloor, {0, 1, 0}, 0.1f},
        PushCase{"BoxIntoFloorSide", Cube({5.4f, 0, 0}), kFloor, {1, 0, 0}, 0.1f},
        PushCase{"FloorUnderBox", kFloor, Cube({0, 0.95f, 0}), {0, -1, 0}, 0.05f},
        PushCase{"TurnedBoxCornerIntoFloor",
                 Cube({0, 0.5f + 0.5f * kRoot2 - 0.1f, 0}, 1.f, math::Euler(0, 0, 45)),
                 kFloor,
                 {0, 1, 0},
                 0.1f},
        PushCase{"SphereIntoFloorSide", WorldShape::Sphere({5.4f, 0, 0}, 0.5f), kFloor, {1, 0, 0}, 0.1f},
        PushCase{"SphereCentreInsideFloor", WorldShape::Sphere({0, 0.4f, 0}, 0.5f), kFloor, {0, 1, 0}, 0.6f},
        PushCase{"BoxOnSphere", Cube({0, 0.9f, 0}), WorldShape::Sphere({0, 0, 0}, 0.5f), {0, 1, 0}, 0.1f},
        PushCase{"SphereOnSphere",
                 WorldShape::Sphere({0, 0.8f, 0}, 0.5f),
                 WorldShape::Sphere({0, 0, 0}, 0.5f),
                 {0, 1, 0},
                 0.2f}),
    [](const ::testing::TestParamInfo<PushCase>& p) { return std::string(p.param.name); });

struct RayCase {
    const char* name;
    WorldShape shape;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    bool hit;
    // Read for hits alone, as is the normal; rows that miss hold zeros as fillers.
    float distance;
    Vec3 normal;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayTest, FindsTheEntryPoint) {
    const RayCase& c = GetParam();
    // Starts at a value no row expects, so a hit that fails to write its distance is noticed.
    float distance = -1.f;
    Vec3 normal{0.f};
    // The direction is normalised here, so the tables may give any length and distances still come
    // out in world units.
    ASSERT_EQ(
        collision::RayCast(c.shape, c.origin, glm::normalize(c.direction), c.maxDistance, distance, normal),
        c.hit);
    if (!c.hit) return;
    EXPECT_NEAR(distance, c.distance, 1e-4f);
    EXPECT_TRUE(math::NearlyEqual(normal, c.normal)) << normal.x << " " << normal.y << " " << normal.z;
}

constexpr float kFar = 100.f;
// Serves both as the reach of a unit cube turned by 45 degrees and as each component of its unit
// face normals.
const float kHalf = 0.5f * kRoot2;

// A start inside a shape is a miss, while a start exactly on a face is a hit at distance 0. The
// turned cube's nearest edge is at z = 5 - 0.707, and a ray 0.1 to the side meets the sloping face
// 0.1 further on, at 5.1 - 0.707. At 0.75 to the side it passes the 0.707 reach. The sphere hit
// 0.6 off centre is met 0.8 before its middle, as 0.36 + 0.64 = 1, which gives 5 - 0.8 = 4.2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayTest,
    ::testing::Values(
        RayCase{"BoxAhead", Cube({0, 0, 5}), {0, 0, 0}, {0, 0, 1}, kFar, true, 4.5f, {0, 0, -1}},
        RayCase{"BoxJustInReach", Cube({0, 0, 5}), {0, 0, 0}, {0, 0, 1}, 4.5f, true, 4.5f, {0, 0, -1}},
        RayCase{"BoxOutOfReach", Cube({0, 0, 5}), {0, 0, 0}, {0, 0, 1}, 4.4f, false, 0, {}},
        RayCase{"BoxBelow", Cube({2, -3, 0}, 2.f), {2.5f, 0, 0.5f}, {0, -1, 0}, 10.f, true, 2.f, {0, 1, 0}},
        RayCase{"BoxBehind", Cube({0, 0, -5}), {0, 0, 0}, {0, 0, 1}, kFar, false, 0, {}},
        RayCase{"ParallelBesideBox", Cube({0, 0, 5}), {0, 0.6f, 0}, {0, 0, 1}, kFar, false, 0, {}},
        RayCase{"StartsInsideBox", Cube({0, 0, 0}), {0, 0, 0}, {0, 0, 1}, kFar, false, 0, {}},
        RayCase{"StartsOnBoxFace", Cube({0, 0, 0.5f}), {0, 0, 0}, {0, 0, 1}, kFar, true, 0.f, {0, 0, -1}},
        RayCase{"TurnedBox",
                Cube({0, 0, 5}, 1.f, math::Euler(0, 45, 0)),
                {0.1f, 0, 0},
                {0, 0, 1},
                kFar,
                true,
                5.1f - kHalf,
                {kHalf, 0, -kHalf}},
        RayCase{"TurnedBoxMissedBeside",
                Cube({0, 0, 5}, 1.f, math::Euler(0, 45, 0)),
                {0.75f, 0, 0},
                {0, 0, 1},
                kFar,
                false,
                0,
                {}},
        RayCase{
            "SlantedRay", Cube({0, 0, 0}), {-2, 2.5f, 0}, {1, -1, 0}, kFar, true, 2.f * kRoot2, {0, 1, 0}},
        RayCase{"FlatBoxFromAbove",
                WorldShape::Box({0, 0, 0}, math::Identity(), {1, 0, 1}),
                {0, 3, 0},
                {0, -1, 0},
                kFar,
                true,
                3.f,
                {0, 1, 0}},
        RayCase{"SphereAhead",
                WorldShape::Sphere({0, 0, 5}, 1.f),
                {0, 0, 0},
                {0, 0, 1},
                kFar,
                true,
                4.f,
                {0, 0, -1}},
        RayCase{"SphereOffCentre",
                WorldShape::Sphere({0, 0, 5}, 1.f),
                {0.6f, 0, 0},
                {0, 0, 1},
                kFar,
                true,
                4.2f,
                {0.6f, 0, -0.8f}},
        RayCase{
            "SphereOutOfReach", WorldShape::Sphere({0, 0, 5}, 1.f), {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
        RayCase{
            "SphereBeside", WorldShape::Sphere({0, 0, 5}, 1.f), {1.1f, 0, 0}, {0, 0, 1}, kFar, false, 0, {}},
        RayCase{
            "SphereBehind", WorldShape::Sphere({0, 0, -5}, 1.f), {0, 0, 0}, {0, 0, 1}, kFar, false, 0, {}},
        RayCase{"StartsInsideSphere",
                WorldShape::Sphere({0, 0, 0}, 1.f),
                {0, 0, 0.5f},
                {0, 0, 1},
                kFar,
                false,
                0,
                {}}),
    [](const ::testing::TestParamInfo<RayCase>& p) { return std::string(p.param.name); });

TEST(WorldShapeTest, BoundsEncloseATurnedBox) {
    const WorldShape box = Cube({1, 2, 3}, 2.f, math::Euler(0, 45, 0));
    // The half size is 1, so the turn about y widens x and z to 1.414 and leaves y at 2 - 1 and 2
    // + 1.
    EXPECT_TRUE(math::NearlyEqual(box.boundsMin, Vec3{1 - kRoot2, 1, 3 - kRoot2}));
    EXPECT_TRUE(math::NearlyEqual(box.boundsMax, Vec3{1 + kRoot2, 3, 3 + kRoot2}));
    const WorldShape ball = WorldShape::Sphere({1, 2, 3}, -2.f);  // A mirrored scale gives a negative radius.
    // The radius is stored without its sign. Kept negative, it would swap the lower and upper
    // bounds; here the lower one is (1, 2, 3) less 2 on each axis.
    EXPECT_FLOAT_EQ(ball.radius, 2.f);
    EXPECT_TRUE(math::NearlyEqual(ball.boundsMin, Vec3{-1, 0, 1}));
}

}  // namespace
}  // namespace engine
