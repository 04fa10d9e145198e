/*
 * Checks ray and sphere queries against boxes and balls whose faces lie at known distances, mostly
 * along +z from the origin. The tests build a small scene through the fixture, often change it,
 * and query again at once without stepping the engine, so an answer has to reflect the scene as it
 * stands at the call. Rays are asked in two forms, one filling a RaycastHit and one answering just
 * yes or no, and several tests hold the two to the same result. Parameterized suites cover reach
 * limits and transform placements.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::PhysicsTest;
using ::testing::UnorderedElementsAre;

// A layer index, not a mask: setLayer takes it as it is, while queries need Layers::Bit(kGround).
constexpr int kGround = 8;
constexpr Vec3 kOrigin{0.f, 0.f, 0.f};
constexpr Vec3 kAhead{0.f, 0.f, 1.f};

// Dereferences each handle, so call it before any of the found colliders is destroyed.
std::vector<std::string> Names(const std::vector<Ref<Collider>>& colliders) {
    std::vector<std::string> out;
    for (const auto& c : colliders) out.push_back(c->name());
    return out;
}

class QueryTest : public PhysicsTest {
  protected:
    // Three boxes along the ray at z = 5, 10 and 15; the nearest is on the ground layer.
    void Row() {
        // Box returns the collider, but the layer belongs to its game object. The other two boxes
        // keep the layer they were created with.
        Box("near", {0.f, 0.f, 5.f}).gameObject().setLayer(kGround);
        Box("middle", {0.f, 0.f, 10.f});
        Box("far", {0.f, 0.f, 15.f});
    }
};

TEST_F(QueryTest, RayHitsTheNearestOfSeveral) {
    // The nearest box is added second of three, so neither the first nor the last one in creation
    // order is the right answer.
    Box("far", {0.f, 0.f, 15.f});
    BoxCollider& nearest = Box("near", {0.f, 0.f, 5.f});
    Box("middle", {0.f, 0.f, 10.f});
    RaycastHit hit;
    // The direction has length 3, yet the distance is expected in world units: the box at z = 5
    // has half depth 0.5, so its face is at 4.5. Had the length leaked into the result, the
    // distance would come out as 1.5 or 13.5.
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead * 3.f, hit, 100.f));
    EXPECT_EQ(hit.collider.get(), &nearest);
    EXPECT_EQ(hit.gameObject.get(), &nearest.gameObject());
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_TRUE(math::NearlyEqual(hit.point, {0.f, 0.f, 4.5f}));
    EXPECT_TRUE(math::NearlyEqual(hit.normal, {0.f, 0.f, -1.f}));
}

TEST_F(QueryTest, RayIgnoresLayersOutsideItsMask) {
    Row();
    RaycastHit hit;
    // Masking out the ground layer removes "near", which makes "middle" the first box the ray can
    // see.
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit, 100.f, ~Layers::Bit(kGround)));
    EXPECT_EQ(hit.collider->name(), "middle");
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit, 100.f, Layers::Bit(kGround)));
    EXPECT_EQ(hit.collider->name(), "near");
    // Nothing is on the next layer, and a mask of 0 admits no layer, so both rays miss although
    // three boxes lie in their path.
    EXPECT_FALSE(Physics::Raycast(kOrigin, kAhead, hit, 100.f, Layers::Bit(kGround + 1)));
    EXPECT_FALSE(Physics::Raycast(kOrigin, kAhead, hit, 100.f, 0u));
}

// Each change follows a ray that used the same mask, so an answer or per-layer list kept from that
// earlier ray would show up as the wrong name.
TEST_F(QueryTest, ARayByLayerSeesLayerChangesJoinsAndLeavesSinceTheLastRay) {
    Row();
    RaycastHit hit;
    const std::uint32_t ground = Layers::Bit(kGround);
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit, 100.f, ground));
    EXPECT_EQ(hit.collider->name(), "near");

    // The ground layer is handed from "near" to "far". "near" still stands in the way at z = 5,
    // but the mask must now skip it.
    scene().Find("near")->setLayer(0);
    scene().Find("far")->setLayer(kGround);
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit, 100.f, ground));
    EXPECT_EQ(hit.collider->name(), "far");

    // The box joins first and changes layer afterwards. At z = 12 it lies in front of "far" at 15,
    // so it must become the new nearest.
    Box("late", {0.f, 0.f, 12.f}).gameObject().setLayer(kGround);
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit, 100.f, ground));
    EXPECT_EQ(hit.collider->name(), "late");

    // Disabling just the collider, with its object left active, is enough to uncover "far" again.
    scene().Find("late")->GetComponent<BoxCollider>()->setEnabled(false);
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit, 100.f, ground));
    EXPECT_EQ(hit.collider->name(), "far");

    // This was the last enabled collider on the ground layer, so both forms of the ray must now
    // come back empty.
    DestroyImmediate(*scene().Find("far"));
    EXPECT_FALSE(Physics::Raycast(kOrigin, kAhead, hit, 100.f, ground));
    EXPECT_FALSE(Physics::Raycast(kOrigin, kAhead, 100.f, ground));
}

TEST_F(QueryTest, AYesOrNoRayAgreesWithTheNearestHit) {
    // The far box comes first in the list, so a ray that stops at the first hit meets it before the
    // nearer ones; the answer must not depend on that.
    Box("far", {0.f, 0.f, 15.f});
    // A trigger, so the cases that pass triggers = false look straight through it to "middle".
    Box("gate", {0.f, 0.f, 5.f}, Vec3(1.f), true);
    Box("middle", {0.f, 0.f, 10.f}).gameObject().setLayer(kGround);
    struct Case {
        Vec3 origin;
        float maxDistance;
        std::uint32_t mask;
        bool triggers;
    };
    // The reaches sit on either side of the near faces: 4.5 for the gate and 9.5 for "middle".
    // With triggers off, a reach of 4.5 finds nothing, since the gate is skipped and "middle"
    // begins at 9.5. From z = 10 the face of "far" is 4.5 away, so a reach of 4 falls short.
    const Case cases[] = {
        {kOrigin, 100.f, Layers::kAllLayers, true},
        {kOrigin, 4.49f, Layers::kAllLayers, true},
        {kOrigin, 4.5f, Layers::kAllLayers, true},
        {kOrigin, 4.5f, Layers::kAllLayers, false},
        {kOrigin, 9.5f, Layers::kAllLayers, false},
        {kOrigin, 9.49f, Layers::kAllLayers, false},
        {kOrigin, 100.f, Layers::Bit(kGround), true},
        {kOrigin, 9.f, Layers::Bit(kGround), true},
        {kOrigin, 100.f, Layers::Bit(kGround + 1), true},
        {{0.f, 0.f, 10.f}, 100.f, Layers::kAllLayers, false},  // Starts inside the middle box.
        {{0.f, 0.f, 10.f}, 4.f, Layers::kAllLayers, false},
        {{3.f, 0.f, 0.f}, 100.f, Layers::kAllLayers, true},  // Passes beside them all.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from z " << c.origin.z << " x " << c.origin.x << " reach " << c.maxDistance
                     << " mask " << c.mask << " triggers " << c.triggers);
        RaycastHit hit;
        // The full query serves as the reference. This test demands agreement between the two
        // forms and leaves the correct answers themselves to the other tests.
        const bool nearest = Physics::Raycast(c.origin, kAhead, hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(Physics::Raycast(c.origin, kAhead, c.maxDistance, c.mask, c.triggers), nearest);
    }
}

struct ReachCase {
    float maxDistance;
    const char* hits;  // Empty for a miss.
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter. It
// must stay in the same namespace as the struct to be found.
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << "reach " << c.maxDistance;
}

class RayReachTest : public QueryTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(RayReachTest, ARayShorterThanTheDistanceMisses) {
    Row();
    RaycastHit hit;
    // A marker no real hit could produce, so a miss that writes to the hit can be detected.
    hit.distance = -1.f;
    const bool found = Physics::Raycast(kOrigin, kAhead, hit, GetParam().maxDistance, ~Layers::Bit(kGround));
    EXPECT_EQ(found ? hit.collider->name() : std::string(), GetParam().hits);
    if (!found) {
        EXPECT_FLOAT_EQ(hit.distance, -1.f);  // Left alone on a miss.
    }
    EXPECT_EQ(Physics::Raycast(kOrigin, kAhead, GetParam().maxDistance, ~Layers::Bit(kGround)), found);
}

// A reach equal to the distance of the face counts as a hit: 9.5 finds "middle" while 9.4 does
// not. Zero and negative reaches find nothing, and an infinite one is accepted.
INSTANTIATE_TEST_SUITE_P(Distances, RayReachTest,
                         ::testing::Values(ReachCase{0.f, ""}, ReachCase{9.4f, ""}, ReachCase{9.5f, "middle"},
                                           ReachCase{Physics::kInfinity, "middle"}, ReachCase{-1.f, ""}));

TEST_F(QueryTest, RayStartingInsideAColliderSeesOnlyWhatLiesBeyond) {
    Row();
    RaycastHit hit;
    // The ray starts at the centre of "middle", which is not reported, and "near" lies behind it.
    // The face of "far" at z = 14.5 is 4.5 ahead.
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 10.f}, kAhead, hit));
    EXPECT_EQ(hit.collider->name(), "far");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

TEST_F(QueryTest, TriggersCountUnlessAskedNotTo) {
    Box("gate", {0.f, 0.f, 5.f}, Vec3(1.f), true);
    Box("wall", {0.f, 0.f, 10.f});
    RaycastHit hit;
    // With the mask and trigger arguments left at their defaults, the trigger is reported like a
    // solid.
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit));
    EXPECT_EQ(hit.collider->name(), "gate");
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit, Physics::kInfinity, Layers::kAllLayers, false));
    EXPECT_EQ(hit.collider->name(), "wall");
}

TEST_F(QueryTest, DisabledAndInactiveCollidersAreNotThere) {
    Row();
    // Two different ways of taking a collider out: switching off the component, and deactivating
    // the object that carries it.
    scene().Find("near")->GetComponent<BoxCollider>()->setEnabled(false);
    scene().Find("middle")->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit));
    EXPECT_EQ(hit.collider->name(), "far");
}

TEST_F(QueryTest, QueriesSeeObjectsWhereTheyStandNow) {
    BoxCollider& box = Box("box", {0.f, 0.f, 5.f});
    box.transform().setPosition({0.f, 0.f, 20.f});  // No step in between.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit));
    EXPECT_FLOAT_EQ(hit.distance, 19.5f);
    // A size written straight to the field counts at once too: half of 3 is 1.5, so the face moves
    // from 19.5 to 18.5.
    box.size = {1.f, 1.f, 3.f};
    ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit));
    EXPECT_FLOAT_EQ(hit.distance, 18.5f);
}

// In each case the box starts 2 ahead of a parent at z = 8, so its face is at 9.5 before the
// change.
TEST_F(QueryTest, QueriesSeeACollidersParentChainAsItStandsNow) {
    // Each change comes after a query that read the shape, with no step in between.
    struct Case {
        const char* what;
        std::function<void(GameObject& parent, GameObject& box, GameObject& other)> change;
        // Expected distance after the change; a negative value means the ray must miss.
        float distance;
    };
    // The distances follow from the local offset of 2. A parent at 20 puts the box at 22 and its
    // face at 21.5. A parent scale of 3 gives a centre of 8 + 6 = 14 and a half depth of 1.5,
    // hence 12.5. Under the other parent the box is at 32, and as a root at 2.
    const Case cases[] = {
        {"parent moves",
         [](GameObject& p, GameObject&, GameObject&) {
             p.transform().setPosition({0, 0, 20});
         },
         21.5f},
        {"parent scales",
         [](GameObject& p, GameObject&, GameObject&) { p.transform().setLocalScale(Vec3(3.f)); }, 12.5f},
        {"parent turns the box out of the way",
         [](GameObject& p, GameObject&, GameObject&) {
             // A quarter turn swings the offset from z onto x, two units to the side, where a box
             // of half width 0.5 no longer touches the ray.
             p.transform().setEulerAngles({0, 90, 0});
         },
         -1.f},
        {"box goes under another parent",
         [](GameObject&, GameObject& b, GameObject& o) { b.transform().SetParent(o.transform(), false); },
         31.5f},
        {"box becomes a root",
         [](GameObject&, GameObject& b, GameObject&) { b.transform().SetParent(nullptr, false); }, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = Object("parent", {0, 0, 8}, false);
        GameObject& other = Object("other", {0, 0, 30}, false);
        // Two ahead of its parent along the parent's forward.
        BoxCollider& box = Box("box", {0, 0, 0});
        // Passing false keeps the local position instead of the world position, which the
        // reparenting cases rely on as well.
        box.transform().SetParent(parent.transform(), false);
        box.transform().setLocalPosition({0, 0, 2});
        RaycastHit hit;
        // This query must come before the change: it gives the world a chance to keep a shape that
        // the change then makes out of date.
        ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit));
        EXPECT_FLOAT_EQ(hit.distance, 9.5f);

        c.change(parent, box.gameObject(), other);
        if (c.distance < 0.f) {
            EXPECT_FALSE(Physics::Raycast(kOrigin, kAhead, hit));
            EXPECT_FALSE(Physics::Raycast(kOrigin, kAhead));
        } else {
            ASSERT_TRUE(Physics::Raycast(kOrigin, kAhead, hit));
            EXPECT_FLOAT_EQ(hit.distance, c.distance);
        }
        DestroyImmediate(parent);
        DestroyImmediate(other);
        // The box usually goes with whichever parent it ended up under. In the last case it has
        // become a root and survives both calls, so it is looked up by name and removed to keep it
        // out of the next case's ray.
        if (GameObject* g = scene().Find("box")) DestroyImmediate(*g);
    }
}

// A direction of zero length cannot be normalised, so both kinds of ray query must treat it as
// finding nothing.
TEST_F(QueryTest, ZeroDirectionFindsNothing) {
    Row();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kOrigin, Vec3(0.f), hit));
    EXPECT_TRUE(Physics::RaycastAll(kOrigin, Vec3(0.f)).empty());
}

TEST_F(QueryTest, RaycastAllFindsEverythingNearestFirst) {
    // Created out of order, so the nearest-first result cannot come from creation order.
    Box("far", {0.f, 0.f, 15.f});
    Box("near", {0.f, 0.f, 5.f});
    Ball("ball", {0.f, 0.f, 10.f}, 1.f, true);
    // It spans x from 2.5 to 3.5, so the ray along x = 0 passes it by.
    Box("aside", {3.f, 0.f, 10.f});
    auto hits = Physics::RaycastAll(kOrigin, kAhead);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "near");
    EXPECT_EQ(hits[1].collider->name(), "ball");
    EXPECT_FLOAT_EQ(hits[1].distance, 9.f);
    EXPECT_EQ(hits[2].collider->name(), "far");
    // A reach of 12 takes in "near" and the ball but stops before the face of "far" at 14.5.
    // Without triggers the ball drops out too.
    EXPECT_EQ(Physics::RaycastAll(kOrigin, kAhead, 12.f).size(), 2u);
    EXPECT_EQ(Physics::RaycastAll(kOrigin, kAhead, 12.f, Layers::kAllLayers, false).size(), 1u);
}

// Placements that the collider must follow: the ray straight down from y = 10 above x, z.
struct PlacedCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold just letters and
    // digits.
    const char* name;
    std::function<void(GameObject& parent, GameObject& child)> place;
    Vec3 rayFrom;
    // When false, the distance and normal that follow are not read.
    bool hit;
    float distance;
    Vec3 normal;
};

void PrintTo(const PlacedCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacedColliderTest : public PhysicsTest, public ::testing::WithParamInterface<PlacedCase> {};

TEST_P(PlacedColliderTest, CollidersMoveTurnAndScaleWithTheirTransform) {
    const PlacedCase& c = GetParam();
    GameObject& parent = scene().CreateGameObject("parent");
    GameObject& child = scene().CreateGameObject("child", &parent.transform());
    // Longer along x than along y or z, so that turns show: unturned, it reaches 1 along x and 0.5
    // along the other two axes.
    child.AddComponent<BoxCollider>(Vec3{0.f, 0.f, 0.f}, Vec3{2.f, 1.f, 1.f});
    c.place(parent, child);
    RaycastHit hit;
    // ASSERT rather than EXPECT, since after an unexpected miss the hit would hold nothing worth
    // comparing.
    ASSERT_EQ(Physics::Raycast(c.rayFrom, {0.f, -1.f, 0.f}, hit, 20.f), c.hit);
    if (!c.hit) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_TRUE(math::NearlyEqual(hit.normal, c.normal))
        << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlacedColliderTest,
    ::testing::Values(
        PlacedCase{"AsBuilt", [](GameObject&, GameObject&) {}, {0.9f, 10.f, 0.f}, true, 9.5f, {0, 1, 0}},
        PlacedCase{"BesideAsBuilt", [](GameObject&, GameObject&) {}, {1.1f, 10.f, 0.f}, false, 0, {}},
        PlacedCase{"ParentMoved",
                   [](GameObject& p, GameObject&) {
                       // The child follows to x = 5, spanning 4 to 6, with its top at 2.5, so the
                       // ray from 10 travels 7.5.
                       p.transform().setPosition({5.f, 2.f, 0.f});
                   },
                   {5.9f, 10.f, 0.f},
                   true,
                   7.5f,
                   {0, 1, 0}},
        PlacedCase{"ParentScaled",
                   [](GameObject& p, GameObject&) {
                       // Half width and half height both become 2, so x = 1.9 is still inside and
                       // the top is met after 8.
                       p.transform().setLocalScale({2.f, 4.f, 1.f});
                   },
                   {1.9f, 10.f, 0.f},
                   true,
                   8.f,
                   {0, 1, 0}},
        PlacedCase{"ChildScaledAndMoved",
                   [](GameObject&, GameObject& ch) {
                       // Half depth grows to 3, which takes in z = 2.9, and the move down by 1
                       // puts the top at -0.5, 10.5 below the ray's start.
                       ch.transform().setLocalScale({1.f, 1.f, 6.f});
                       ch.transform().setLocalPosition({0.f, -1.f, 0.f});
                   },
                   {0.f, 10.f, 2.9f},
                   true,
                   10.5f,
                   {0, 1, 0}},
        // Yaw 90 turns the long x side onto z.
        PlacedCase{"ParentTurned",
                   [](GameObject& p, GameObject&) {
                       p.transform().setEulerAngles({0.f, 90.f, 0.f});
                   },
                   {0.f, 10.f, 0.9f},
                   true,
                   9.5f,
                   {0, 1, 0}},
        PlacedCase{"ParentTurnedMissesOldSide",
                   [](GameObject& p, GameObject&) {
                       // After the turn the box reaches just 0.5 along x, so a ray at 0.9 that
                       // used to hit now misses.
                       p.transform().setEulerAngles({0.f, 90.f, 0.f});
                   },
                   {0.9f, 10.f, 0.f},
                   false,
                   0,
                   {}},
        // Rolled 90 about z, the long side stands up and its end faces the sky.
        PlacedCase{"ChildRolled",
                   [](GameObject&, GameObject& ch) {
                       // The half length of 1 now points up, which puts the top at y = 1.
                       ch.transform().setLocalEulerAngles({0, 0, 90});
                   },
                   {0.f, 10.f, 0.f},
                   true,
                   9.f,
                   {0, 1, 0}},
        PlacedCase{"TiltedRamp",
                   [](GameObject& p, GameObject&) {
                       // The top face lies 0.5 from the centre along its normal. Straight up at 45
                       // degrees that is 0.5 / cos 45 = 0.707, the amount taken off 10. The normal
                       // is up turned by the same 45 degrees, towards -x.
                       p.transform().setEulerAngles({0.f, 0.f, 45.f});
                   },
                   {0.f, 10.f, 0.f},
                   true,
                   10.f - 0.5f * 1.41421356f,
                   {-0.70710678f, 0.70710678f, 0}}),
    [](const ::testing::TestParamInfo<PlacedCase>& p) { return std::string(p.param.name); });

// A sphere has to stay a sphere under uneven scale, so the radius takes the largest factor, 0.5 *
// 3 = 1.5. The centre offset is scaled per axis instead: 1 * -2 puts it at y = -2.
TEST_F(PhysicsTest, SphereColliderScalesByTheLargestAxis) {
    GameObject& g = scene().CreateGameObject("ball");
    g.AddComponent<SphereCollider>(Vec3{0.f, 1.f, 0.f}, 0.5f);
    g.transform().setPosition({0.f, 0.f, 10.f});
    g.transform().setLocalScale({1.f, -2.f, 3.f});
    const WorldShape s = g.GetComponent<SphereCollider>()->worldShape();
    EXPECT_FLOAT_EQ(s.radius, 1.5f);
    EXPECT_TRUE(math::NearlyEqual(s.center, {0.f, -2.f, 10.f}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, -2.f, 0.f}, kAhead, hit));
    EXPECT_FLOAT_EQ(hit.distance, 8.5f);
}

TEST_F(QueryTest, OverlapSphereFindsCollidersWithinItsReach) {
    Row();
    // Its surface is 1.5 from the point (0, 0, 10), between the two radii tried next, 1 and 1.6.
    Ball("gate", {2.f, 0.f, 10.f}, 0.5f, true);
    EXPECT_THAT(Names(Physics::OverlapSphere({0.f, 0.f, 10.f}, 1.f)), UnorderedElementsAre("middle"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0.f, 0.f, 10.f}, 1.6f)),
                UnorderedElementsAre("middle", "gate"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0.f, 0.f, 10.f}, 1.6f, Layers::kAllLayers, false)),
                ElementsAre("middle"));
    // The point z = 7.5 is exactly 2 from the back of "near" at 5.5 and 2 from the front of
    // "middle" at 9.5. The gate's surface is about 2.7 away and stays out.
    EXPECT_THAT(Names(Physics::OverlapSphere({0.f, 0.f, 7.5f}, 2.2f)),
                UnorderedElementsAre("near", "middle"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0.f, 0.f, 7.5f}, 2.2f, ~Layers::Bit(kGround))),
                ElementsAre("middle"));
    EXPECT_TRUE(Physics::OverlapSphere({0.f, 0.f, 7.5f}, 1.f).empty());
}

TEST_F(QueryTest, OverlapSphereHandlesOutliveTheirColliders) {
    Row();
    auto found = Physics::OverlapSphere({0.f, 0.f, 10.f}, 1.f);
    ASSERT_EQ(found.size(), 1u);
    // Destroying the object takes its collider along, but the handle in the list stays valid to
    // compare and now equals null.
    DestroyImmediate(found[0]->gameObject());
    EXPECT_EQ(found[0], nullptr);
    EXPECT_TRUE(Physics::OverlapSphere({0.f, 0.f, 10.f}, 1.f).empty());
}

}  // namespace
}  // namespace engine
