/*
 * Steps bodies through falls, landings and walls, and checks where they end up and how fast they
 * still move. Each test places colliders and bodies through the fixture, runs a number of fixed
 * steps of 0.02 seconds, and reads back transforms, velocities and the shared log of trigger
 * contacts. Expected heights come from simple sums of half sizes, and step counts are chosen to
 * outlast the longest fall.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

using ::testing::IsEmpty;
using testing::PhysicsTest;
using ::testing::UnorderedElementsAre;

// An island whose top is at y = 0.5, and a body of half height 0.5 that should rest at y = 1.
struct DropCase {
    const char* name;
    bool sphere;
    Vec3 islandScale;  // Put on the island's transform; its collider size compensates.
    Vec3 dropFrom;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DropTest : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, ADroppedBodyLandsOnTheIslandAndStays) {
    const DropCase& c = GetParam();
    // Dividing by the scale cancels it. For a scale of (4, 0.5, 2) the size is (5, 2, 10), which
    // scales back to (20, 1, 20), so the top stays at 0.5.
    BoxCollider& island = Box("island", {0.f, 0.f, 0.f}, Vec3{20.f, 1.f, 20.f} / c.islandScale);
    island.transform().setLocalScale(c.islandScale);
    GameObject& body = Object("body", c.dropFrom);
    if (c.sphere)
        body.AddComponent<SphereCollider>();
    else
        body.AddComponent<BoxCollider>();
    Rigidbody& rb = body.AddComponent<Rigidbody>();

    // The highest drop, 11 units from y = 12 to y = 1, takes about 1.5 seconds.
    Steps(100);  // Two seconds: long enough to fall from any of the heights.
    EXPECT_NEAR(body.transform().position().y, 1.f, 1e-3f);
    // One step adds 9.81 * 0.02 = 0.196, within the 0.25 allowed.
    EXPECT_NEAR(rb.velocity.y, 0.f, 0.25f);  // At most one step of gravity.
    EXPECT_NEAR(body.transform().position().x, c.dropFrom.x, 1e-4f);
    EXPECT_NEAR(body.transform().position().z, c.dropFrom.z, 1e-4f);

    // Five more seconds at rest would show a slow sinking or creeping that the first check could
    // miss.
    Steps(250);
    EXPECT_NEAR(body.transform().position().y, 1.f, 1e-3f);
    EXPECT_THAT(TakeLog(), IsEmpty());  // Two solids: no trigger contact.
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, DropTest,
    ::testing::Values(DropCase{"Box", false, Vec3(1.f), {0.f, 3.f, 0.f}},
                      DropCase{"Sphere", true, Vec3(1.f), {2.f, 5.f, -3.f}},
                      DropCase{"ScaledIsland", false, {4.f, 0.5f, 2.f}, {-6.f, 2.f, 8.f}},
                      DropCase{"FromHigh", true, {2.f, 1.f, 2.f}, {0.f, 12.f, 0.f}}),
    [](const ::testing::TestParamInfo<DropCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, FreeFallFollowsGravity) {
    // The body has no collider; gravity acts on it all the same.
    GameObject& body = Object("body", {0.f, 100.f, 0.f});
    Rigidbody& rb = body.AddComponent<Rigidbody>();
    Steps(50);
    EXPECT_NEAR(rb.velocity.y, -9.81f, 1e-3f);
    // Velocity is updated before position in each step.
    EXPECT_NEAR(body.transform().position().y, 100.f - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodiesAndBodiesWithoutGravity) {
    Box("island", {0.f, 0.f, 0.f}, {20.f, 1.f, 20.f});
    GameObject& held = Object("held", {0.f, 5.f, 0.f});
    held.AddComponent<BoxCollider>();
    Rigidbody& kinematic = held.AddComponent<Rigidbody>();
    kinematic.isKinematic = true;
    // A velocity on a kinematic body must not move it: after a second it is still expected at x =
    // 0.
    kinematic.velocity = {1.f, 0.f, 0.f};

    GameObject& drifting = Object("drifting", {0.f, 20.f, 0.f});
    Rigidbody& floating = drifting.AddComponent<Rigidbody>();
    floating.useGravity = false;
    floating.velocity = {0.f, 0.f, 2.f};

    Steps(50);
    EXPECT_TRUE(math::NearlyEqual(held.transform().position(), {0.f, 5.f, 0.f}));
    EXPECT_TRUE(math::NearlyEqual(drifting.transform().position(), {0.f, 20.f, 2.f}, 1e-3f));
    EXPECT_TRUE(math::NearlyEqual(floating.velocity, {0.f, 0.f, 2.f}));

    // Released, the held body falls onto the island.
    kinematic.isKinematic = false;
    // Starts the fall from rest rather than with the sideways velocity set above.
    kinematic.velocity = Vec3(0.f);
    Steps(100);
    EXPECT_NEAR(held.transform().position().y, 1.f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyMovedIntoASolidIsNotPushed) {
    Box("wall", {0.f, 0.f, 0.f});
    // The two boxes overlap by 0.7 along x, so a solver that treated the car as an ordinary body
    // would push it out.
    GameObject& car = Object("car", {0.3f, 0.f, 0.f});
    car.AddComponent<BoxCollider>();
    car.AddComponent<Rigidbody>().isKinematic = true;
    Steps(5);
    EXPECT_TRUE(math::NearlyEqual(car.transform().position(), {0.3f, 0.f, 0.f}));
}

TEST_F(PhysicsTest, AWallStopsTheBodyAndTakesOnlyTheVelocityIntoIt) {
    Box("wall", {3.f, 0.f, 0.f}, {1.f, 10.f, 100.f});
    GameObject& runner = Object("runner", {0.f, 0.f, 0.f});
    runner.AddComponent<SphereCollider>();
    // Without gravity, contact with the wall is the one thing that can change the velocity.
    Rigidbody& rb = Floating(*runner.GetComponent<SphereCollider>());
    rb.velocity = {5.f, 0.f, 1.f};
    Steps(50);
    // The wall's face is at 2.5 and the sphere's radius is 0.5. At speed 5 it gets there after 0.4
    // seconds, and the motion along z must go on for the full second.
    EXPECT_NEAR(runner.transform().position().x, 2.f, 1e-3f);  // Sphere surface on the wall's face.
    EXPECT_NEAR(runner.transform().position().z, 1.f, 1e-3f);
    EXPECT_TRUE(math::NearlyEqual(rb.velocity, {0.f, 0.f, 1.f}));
}

TEST_F(PhysicsTest, TriggerCollidersDoNotHoldABodyUp) {
    Box("zone", {0.f, 0.f, 0.f}, {20.f, 1.f, 20.f}, true);
    BoxCollider& island = Box("island", {0.f, -10.f, 0.f}, {20.f, 1.f, 20.f});
    GameObject& body = Object("body", {0.f, 3.f, 0.f});
    body.AddComponent<BoxCollider>();
    body.AddComponent<Rigidbody>();
    // Falling the 12 units to the resting height of -9 takes about 1.6 of these 3 seconds.
    Steps(150);
    EXPECT_NEAR(body.transform().position().y, island.transform().position().y + 1.f, 1e-3f);
    // Both objects carry a recorder, so each entry and exit is noted twice. The order is left
    // open, and landing on the solid island adds no note.
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("body.Enter(zone)", "zone.Enter(body)", "body.Exit(zone)",
                                                "zone.Exit(body)"));
}

TEST_F(PhysicsTest, ABodyWithOnlyATriggerFallsThrough) {
    Box("island", {0.f, 0.f, 0.f}, {20.f, 1.f, 20.f});
    SphereCollider& ball = Ball("ball", {0.f, 3.f, 0.f}, 0.5f, true);
    ball.gameObject().AddComponent<Rigidbody>();
    Steps(100);
    // Two seconds of unhindered fall cover nearly 20 units, far past the island.
    EXPECT_LT(ball.transform().position().y, -5.f);
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("ball.Enter(island)", "island.Enter(ball)",
                                                "ball.Exit(island)", "island.Exit(ball)"));
}

TEST_F(PhysicsTest, ABodyAddedAtRunTimeTakesItsCollidersWithIt) {
    // A dropped car: colliders on the root and a child, the body added afterwards.
    Box("island", {0.f, 0.f, 0.f}, {20.f, 1.f, 20.f});
    GameObject& car = Object("car", {0.f, 4.f, 0.f});
    GameObject& wheel = scene().CreateGameObject("wheel", &car.transform());
    // Puts the wheel at y = 3 in the world. It is the one collider under the car, so it alone can
    // catch the fall.
    wheel.transform().setLocalPosition({0.f, -1.f, 0.f});
    wheel.AddComponent<SphereCollider>();
    // Without a body nothing falls, even with a collider hanging in the air.
    Steps(10);
    EXPECT_FLOAT_EQ(car.transform().position().y, 4.f);

    car.AddComponent<Rigidbody>();
    Steps(100);
    // The wheel rests on the island and holds the car one unit above it.
    EXPECT_NEAR(wheel.transform().position().y, 1.f, 1e-3f);
    // The body moves the root, and the child's local offset of -1 is kept throughout.
    EXPECT_NEAR(car.transform().position().y, 2.f, 1e-3f);
}

// The three shapes overlap, one of them on a child object. With gravity off, any movement at all
// would mean they were being pushed apart.
TEST_F(PhysicsTest, CollidersOfOneBodyDoNotPushEachOther) {
    GameObject& body = Object("body", {0.f, 0.f, 0.f});
    body.AddComponent<BoxCollider>();
    body.AddComponent<SphereCollider>(Vec3{0.2f, 0.f, 0.f}, 0.5f);
    GameObject& part = scene().CreateGameObject("part", &body.transform());
    part.AddComponent<BoxCollider>();
    Floating(*body.GetComponent<BoxCollider>());
    Steps(10);
    EXPECT_TRUE(math::NearlyEqual(body.transform().position(), Vec3(0.f)));
}

TEST_F(PhysicsTest, DisabledOrInactiveBodiesDoNotMove) {
    GameObject& off = Object("off", {0.f, 10.f, 0.f});
    // One body is switched off as a component, the other through its whole object; neither may be
    // counted or moved.
    off.AddComponent<Rigidbody>().setEnabled(false);
    GameObject& asleep = Object("asleep", {5.f, 10.f, 0.f});
    asleep.AddComponent<Rigidbody>();
    asleep.SetActive(false);
    Steps(20);
    EXPECT_FLOAT_EQ(off.transform().position().y, 10.f);
    EXPECT_FLOAT_EQ(asleep.transform().position().y, 10.f);
    EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(PhysicsTest, ABodyOnAChildFallsInWorldSpace) {
    GameObject& parent = scene().CreateGameObject("parent");
    // With this roll the parent's local y axis lies along world x, so gravity applied in local
    // space would show as a change in x.
    parent.transform().setEulerAngles({0.f, 0.f, 90.f});
    parent.transform().setLocalScale(Vec3(2.f));
    GameObject& child = scene().CreateGameObject("child", &parent.transform());
    // Sets the world position, so the parent's turn and scale do not affect where the fall starts.
    child.transform().setPosition({1.f, 10.f, 0.f});
    child.AddComponent<Rigidbody>();
    Steps(50);
    EXPECT_NEAR(child.transform().position().x, 1.f, 1e-3f);
    // One second of fall covers about 5 units, from 10 to roughly 5. If the parent's scale of 2
    // crept in by halving the step, the body would still be above 6.
    EXPECT_LT(child.transform().position().y, 6.f);
}

}  // namespace
}  // namespace engine
