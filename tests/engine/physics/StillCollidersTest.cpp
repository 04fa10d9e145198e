// The world keeps its filing of still colliders from step to step; whatever changes among them between
// steps must be seen at once, at the new place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

using ::testing::Contains;
using testing::PhysicsTest;

// A still body at z = 40 and still triggers at z = 0 and z = 20 out of its reach, stepped long enough
// for the filing to settle before the change.
struct Scenery {
    BoxCollider* far = nullptr;
    BoxCollider* near = nullptr;
    GameObject* holder = nullptr;  // Carries `near` as a child.
};

struct StillCase {
    const char* name;
    std::function<void(PhysicsTest&, Scenery&)> change;
    const char* entered;  // The collider the body must meet after the change.
};

class StillCollidersTest : public PhysicsTest, public ::testing::WithParamInterface<StillCase> {
  public:
    BoxCollider& AddBox(const char* name, Vec3 at) { return Box(name, at, Vec3(2.f), true); }
    GameObject& AddHolder(Vec3 at) { return Object("holder", at, false); }
    // Steps long enough for the world to take the still colliders as settled again.
    void Settle() { Steps(3); }
};

const StillCase kStillCases[] = {
    {"Moved",
     [](PhysicsTest&, Scenery& s) {
         s.near->transform().setPosition({0.f, 0.f, 40.f});
     },
     "near"},
    {"ParentMoved",
     [](PhysicsTest&, Scenery& s) {
         s.holder->transform().setPosition({0.f, 0.f, 20.f});
     },
     "near"},
    {"GrownOverTheBody", [](PhysicsTest&, Scenery& s) { s.near->size = Vec3(2.f, 2.f, 44.f); }, "near"},
    {"CentreMovedOntoTheBody", [](PhysicsTest&, Scenery& s) { s.near->center = Vec3(0.f, 0.f, 20.f); },
     "near"},
    {"AddedBeyondTheEnd",
     [](PhysicsTest& t, Scenery&) {
         static_cast<StillCollidersTest&>(t).AddBox("added", {0.f, 0.f, 40.f});
     },
     "added"},
    // One leaves and another joins in the same step: as many colliders as before, in other places.
    {"OneLeavesAnotherJoins",
     [](PhysicsTest& t, Scenery& s) {
         s.far->setEnabled(false);
         static_cast<StillCollidersTest&>(t).AddBox("added", {0.f, 0.f, 40.f});
     },
     "added"},
    {"Reparented",
     [](PhysicsTest& t, Scenery& s) {
         GameObject& other = static_cast<StillCollidersTest&>(t).AddHolder({0.f, 0.f, 20.f});
         s.near->transform().SetParent(other.transform(), false);
     },
     "near"},
    // Still colliders hear of changes up their chain as they happen; a move under a new parent, or under
    // a parent newly given to their root, must reach them all the same.
    {"ReparentedThenTheNewParentMoved",
     [](PhysicsTest& t, Scenery& s) {
         auto& test = static_cast<StillCollidersTest&>(t);
         GameObject& other = test.AddHolder({0.f, 0.f, 0.f});
         s.near->transform().SetParent(other.transform(), false);
         test.Settle();
         other.transform().setPosition({0.f, 0.f, 20.f});
     },
     "near"},
    {"TheRootTookAParentThatMoved",
     [](PhysicsTest& t, Scenery& s) {
         auto& test = static_cast<StillCollidersTest&>(t);
         GameObject& above = test.AddHolder({0.f, 0.f, 0.f});
         s.holder->transform().SetParent(above.transform(), false);
         test.Settle();
         above.transform().setPosition({0.f, 0.f, 20.f});
     },
     "near"},
};

TEST_P(StillCollidersTest, AChangedStillColliderIsSeenWhereItNowIs) {
    Scenery s;
    s.far = &AddBox("far", {0.f, 0.f, 0.f});
    s.holder = &AddHolder({0.f, 0.f, 0.f});
    s.near = &AddBox("near", {0.f, 0.f, 20.f});
    s.near->transform().SetParent(s.holder->transform());
    Kinematic(Ball("body", {0.f, 0.f, 40.f}));
    Steps(3);
    ASSERT_EQ(world().contactCount(), 0u);
    TakeLog();

    GetParam().change(*this, s);
    Steps(1);
    EXPECT_THAT(TakeLog(), Contains(std::string("body.Enter(") + GetParam().entered + ")"));
}

INSTANTIATE_TEST_SUITE_P(Changes, StillCollidersTest, ::testing::ValuesIn(kStillCases),
                         [](const auto& c) { return std::string(c.param.name); });

// Colliders of bodies come and go all the time (thrown snowballs); the still ones keep their filing
// then, and must still be met where they are, whatever place in the list they now have.
TEST_F(PhysicsTest, StillCollidersAreStillMetWhenCollidersBeforeThemLeave) {
    SphereCollider& early = Ball("early", {0.f, 0.f, 100.f});
    Kinematic(early);
    Box("before", {0.f, 0.f, 0.f}, Vec3(2.f), true);
    Box("gate", {0.f, 0.f, 40.f}, Vec3(2.f), true);
    SphereCollider& body = Ball("body", {0.f, 0.f, 40.f});
    Kinematic(body);
    Steps(2);
    EXPECT_THAT(TakeLog(), Contains(std::string("body.Enter(gate)")));

    early.setEnabled(false);
    Steps(2);
    EXPECT_THAT(TakeLog(), ::testing::IsEmpty()) << "the contact goes on";
    EXPECT_EQ(world().contactCount(), 1u);

    body.transform().setPosition({0.f, 0.f, 0.f});
    Steps(1);
    EXPECT_THAT(TakeLog(), ::testing::IsSupersetOf({"body.Exit(gate)", "body.Enter(before)"}));
}

// A still collider that shifts a little each step (a bobbing pickup) is met where it is now, both while
// it stays near where it was filed and once it reaches past the far end of everything filed.
TEST_F(PhysicsTest, AStillColliderShiftingALittleIsMetWhereItIsNow) {
    Box("start", {0.f, 0.f, 0.f}, Vec3(2.f), true);
    BoxCollider& pickup = Box("pickup", {5.f, 0.f, 44.f}, Vec3(2.f), true);
    SphereCollider& body = Ball("body", {0.f, 0.f, 44.f});
    Kinematic(body);
    Steps(2);
    ASSERT_EQ(world().contactCount(), 0u);

    pickup.transform().setPosition({0.f, 0.f, 43.5f});
    Steps(1);
    EXPECT_THAT(TakeLog(), Contains(std::string("body.Enter(pickup)")));

    pickup.transform().setPosition({0.f, 0.f, 46.f});
    body.transform().setPosition({0.f, 0.f, 46.5f});
    Steps(1);
    EXPECT_THAT(TakeLog(), ::testing::IsEmpty()) << "still in contact";
    EXPECT_EQ(world().contactCount(), 1u);

    pickup.transform().setPosition({0.f, 0.f, 43.f});
    Steps(1);
    EXPECT_THAT(TakeLog(), Contains(std::string("body.Exit(pickup)")));
}

// The world keeps what it made of the colliders while none joins or leaves; a collider that turns into a
// trigger, or back into a solid, between steps must be taken as it is now.
TEST_F(PhysicsTest, AColliderTurningIntoATriggerOrBackIsTakenAsItIsNow) {
    BoxCollider& wall = Box("wall", {0.f, 0.f, 40.f}, Vec3(2.f));
    SphereCollider& body = Ball("body", {0.f, 0.f, 40.f});
    Kinematic(body);
    Steps(3);
    ASSERT_EQ(world().contactCount(), 0u) << "two solids make no contact";

    wall.isTrigger = true;
    Steps(1);
    EXPECT_THAT(TakeLog(), Contains(std::string("body.Enter(wall)")));

    wall.isTrigger = false;
    Steps(1);
    EXPECT_EQ(world().contactCount(), 0u);

    // A falling body lands on the wall only while the wall is solid.
    body.gameObject().GetComponent<Rigidbody>()->isKinematic = false;
    body.transform().setPosition({0.f, 1.6f, 40.f});
    Steps(10);
    EXPECT_GT(body.transform().position().y, 1.f) << "it stands on the solid wall";
    wall.isTrigger = true;
    Steps(30);
    EXPECT_LT(body.transform().position().y, 1.f) << "it falls through the trigger";
}

// A still ball's kept shape goes with its fields: growing it, or moving its centre, reaches a body.
TEST_F(PhysicsTest, AStillBallGrownOrMovedByItsFieldsIsMetAtOnce) {
    SphereCollider& ball = Ball("ball", {0.f, 0.f, 0.f}, 0.5f, true);
    SphereCollider& body = Ball("body", {0.f, 0.f, 6.f});
    Kinematic(body);
    Steps(3);
    ASSERT_EQ(world().contactCount(), 0u);

    ball.radius = 6.f;
    Steps(1);
    EXPECT_THAT(TakeLog(), Contains(std::string("body.Enter(ball)")));

    ball.radius = 0.5f;
    Steps(1);
    EXPECT_THAT(TakeLog(), Contains(std::string("body.Exit(ball)")));

    ball.center = Vec3(0.f, 0.f, 6.f);
    Steps(1);
    EXPECT_THAT(TakeLog(), Contains(std::string("body.Enter(ball)")));
}

}  // namespace
}  // namespace engine
