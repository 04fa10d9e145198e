/*
 * Moves box and ball colliders about, advances the engine and compares the logged Enter and Exit
 * calls with the expected ones. A moved transform has no effect on the log until a fixed step
 * runs, so each check follows the pattern move, step, take the log. TakeLog also empties the log,
 * so a later check sees just what came after it. Contact recorders share that one log, and their
 * optional callbacks let a test change the scene while contacts are still being delivered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::ContactRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsTest;
using ::testing::UnorderedElementsAre;

// SetUp leaves the two colliders apart, so a test decides for itself when the first contact
// happens. The tests work along the x axis, where the wall reaches from -0.5 to 0.5 and the ball
// reaches 0.5 to each side of its centre.
class TriggerTest : public PhysicsTest {
  protected:
    // A kinematic trigger ball far to the left of a static solid wall at the origin.
    void SetUp() override {
        wall = &Box("wall", {0.f, 0.f, 0.f}, {1.f, 4.f, 4.f});
        mover = &Ball("mover", {-5.f, 0.f, 0.f}, 0.5f, true);
        // The wall has no body, and a pair without any body reports nothing, so the ball needs one
        // for these tests to log anything.
        Kinematic(*mover);
    }
    // Places the ball without sweeping it along the way. The world notices the new place at the
    // next fixed step, so a test must call Steps before it looks at the log.
    void MoveTo(float x) { mover->transform().setPosition({x, 0.f, 0.f}); }

    // Plain pointers to components of scene objects. A test that destroys one of the objects must
    // not use its pointer afterwards.
    BoxCollider* wall = nullptr;
    SphereCollider* mover = nullptr;
};

TEST_F(TriggerTest, EnterAndExitOnceOnBothSidesAndNothingWhileInside) {
    // The ball ends at -4.5 and the wall starts at -0.5, so a log entry here would mean that
    // set-up alone made a contact.
    Steps(2);
    EXPECT_THAT(TakeLog(), IsEmpty());

    MoveTo(0.f);
    Steps(1);
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("mover.Enter(wall)", "wall.Enter(mover)"));

    Steps(5);
    // The ball now covers -0.2 to 0.8 and still overlaps the wall. Movement within a contact must
    // bring neither a second Enter nor an Exit.
    MoveTo(0.3f);  // Still inside.
    Steps(5);
    EXPECT_THAT(TakeLog(), IsEmpty());
    // Counts the pair once, although both sides were told about it.
    EXPECT_EQ(world().contactCount(), 1u);

    MoveTo(5.f);
    Steps(1);
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("mover.Exit(wall)", "wall.Exit(mover)"));
    Steps(3);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(world().contactCount(), 0u);
}

TEST_F(TriggerTest, ContactsAreFoundInTheFixedStepNotAtTheFrame) {
    MoveTo(0.f);
    engine.Step(0.01f);  // Half a fixed step: no physics yet.
    EXPECT_THAT(TakeLog(), IsEmpty());
    // The two frames add up to 0.02 seconds, one whole fixed step, so the overlap that existed
    // since before the first frame is found here.
    engine.Step(0.01f);
    EXPECT_EQ(TakeLog().size(), 2u);
}

TEST_F(TriggerTest, TouchingIsNotOverlapping) {
    // At -1 the ball ends at -1 + 0.5 = -0.5, exactly on the wall's face. A depth of zero must not
    // count as contact.
    MoveTo(-1.f);  // The ball's surface meets the wall's face.
    Steps(1);
    EXPECT_THAT(TakeLog(), IsEmpty());
    // Now the ball ends at -0.49, which is 0.01 inside the wall and enough for both Enter calls.
    MoveTo(-0.99f);
    Steps(1);
    EXPECT_EQ(TakeLog().size(), 2u);
}

// Ways a collider can stop taking part, and how it comes back.
struct DropCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(Collider&)> drop;
    // Must undo drop completely, because one test uses the pair on the ball and then on the wall
    // within the same scene.
    std::function<void(Collider&)> restore;
};

// GoogleTest finds this through the argument's namespace and prints the name when a case fails, in
// place of the raw bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerDropTest : public TriggerTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(TriggerDropTest, DroppedMidContactGivesNoExitAndComingBackGivesAFreshEnter) {
    const DropCase& c = GetParam();
    // The casts give the list one element type; a box pointer and a sphere pointer side by side
    // would not let the compiler deduce it. Each round tests the drop from the other side of the
    // pair.
    for (Collider* dropped : {static_cast<Collider*>(mover), static_cast<Collider*>(wall)}) {
        SCOPED_TRACE(dropped->name());
        MoveTo(0.f);
        Steps(1);
        ASSERT_EQ(TakeLog().size(), 2u);

        c.drop(*dropped);
        // The shapes still overlap in space, so silence here shows that the drop itself ended the
        // contact, without an Exit for either side.
        Steps(3);
        EXPECT_THAT(TakeLog(), IsEmpty());
        EXPECT_EQ(world().contactCount(), 0u);

        c.restore(*dropped);
        Steps(1);
        EXPECT_THAT(TakeLog(), UnorderedElementsAre("mover.Enter(wall)", "wall.Enter(mover)"));
        Steps(2);
        EXPECT_THAT(TakeLog(), IsEmpty());

        // Parts the pair so that the next round starts without a contact. The two Exit calls are
        // taken here, or they would show up in that round's first check.
        MoveTo(-5.f);
        Steps(1);
        ASSERT_EQ(TakeLog().size(), 2u);
    }
}

// Dropped and restored between two steps, the contact still counts as a new one.
TEST_P(TriggerDropTest, DroppedAndRestoredBetweenStepsIsAFreshEnter) {
    const DropCase& c = GetParam();
    MoveTo(0.f);
    Steps(1);
    TakeLog();
    // No step runs between these two calls, so comparing the overlaps of one step with those of
    // the next would show no change. The drop has to end the contact at once for the Enter calls
    // to come again.
    c.drop(*wall);
    c.restore(*wall);
    Steps(1);
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("mover.Enter(wall)", "wall.Enter(mover)"));
}

// The ways differ in what gets switched off: the collider, its own object, or an object above it.
// In the last one the collider's own flags stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerDropTest,
    ::testing::Values(DropCase{"DisableCollider", [](Collider& c) { c.setEnabled(false); },
                               [](Collider& c) { c.setEnabled(true); }},
                      DropCase{"DeactivateObject", [](Collider& c) { c.gameObject().SetActive(false); },
                               [](Collider& c) { c.gameObject().SetActive(true); }},
                      DropCase{"DeactivateParent",
                               [](Collider& c) {
                                   GameObject& parent = c.gameObject().scene().CreateGameObject("parent");
                                   c.transform().SetParent(parent.transform());
                                   parent.SetActive(false);
                               },
                               [](Collider& c) {
                                   // The functions capture nothing, so the parent made by drop is
                                   // found again through the transform. The collider's object is
                                   // detached before the parent is destroyed, which leaves the
                                   // scene as it was for the next round.
                                   GameObject& parent = c.transform().parent()->gameObject();
                                   parent.SetActive(true);
                                   c.transform().SetParent(nullptr);
                                   DestroyImmediate(parent);
                               }}),
    [](const ::testing::TestParamInfo<DropCase>& p) { return std::string(p.param.name); });

TEST_F(TriggerTest, DestroyedMidContactGivesNoExitOnEitherSide) {
    MoveTo(0.f);
    Steps(1);
    TakeLog();
    Destroy(wall->gameObject());
    // Destroy waits for the end of the frame, so the wall is still there during this step. The
    // contact merely continues and logs nothing; the later steps run without the wall.
    Steps(1);  // Gone at the end of this frame.
    Steps(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(world().contactCount(), 0u);
}

struct PairCase {
    const char* name;
    bool aTrigger;
    int aBody;  // 0 none, 1 kinematic, 2 dynamic
    bool bTrigger;
    int bBody;
    // True when at least one side is a trigger and at least one side has a body. Two static
    // triggers lack the body and two kinematic solids lack the trigger, so both stay silent.
    bool reports;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
  protected:
    // A value of 0 matches neither test and leaves the collider static.
    void Attach(Collider& c, int body) {
        if (body == 1) Kinematic(c);
        if (body == 2) Floating(c);
    }
};

TEST_P(TriggerPairTest, OnlyPairsWithATriggerAndABodyReport) {
    const PairCase& p = GetParam();
    // In x, a covers -1 to 1 and b covers 0 to 1, so the shapes overlap in every case and silence
    // can come just from the kinds of collider.
    BoxCollider& a = Box("a", {0.f, 0.f, 0.f}, Vec3(2.f), p.aTrigger);
    BoxCollider& b = Box("b", {0.5f, 0.f, 0.f}, Vec3(1.f), p.bTrigger);
    Attach(a, p.aBody);
    Attach(b, p.bBody);
    // Three steps instead of one also show that a lasting overlap reports its Enter a single time.
    Steps(3);
    if (p.reports)
        EXPECT_THAT(TakeLog(), UnorderedElementsAre("a.Enter(b)", "b.Enter(a)"));
    else
        EXPECT_THAT(TakeLog(), IsEmpty());
}

// The fields go a's trigger, a's body, b's trigger, b's body, result. In
// StaticTriggerAndDynamicSolid a is the solid one, so the trigger is tried on the second side too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerPairTest,
    ::testing::Values(PairCase{"StaticTriggers", true, 0, true, 0, false},
                      PairCase{"StaticTriggerAndStaticSolid", true, 0, false, 0, false},
                      PairCase{"KinematicTriggerAndStaticSolid", true, 1, false, 0, true},
                      PairCase{"StaticTriggerAndKinematicSolid", true, 0, false, 1, true},
                      PairCase{"StaticTriggerAndDynamicSolid", false, 2, true, 0, true},
                      PairCase{"KinematicTriggers", true, 1, true, 1, true},
                      PairCase{"KinematicSolids", false, 1, false, 1, false},
                      PairCase{"KinematicSolidAndStaticSolid", false, 1, false, 0, false}),
    [](const ::testing::TestParamInfo<PairCase>& p) { return std::string(p.param.name); });

// There are triggers and a body here, so by those two conditions alone the colliders could report.
// They stay silent because the box, the sphere and the child's sphere all belong to the racer's
// one Rigidbody.
TEST_F(PhysicsTest, CollidersOfOneBodyNeverMeetEachOther) {
    GameObject& racer = Object("racer", {0.f, 0.f, 0.f});
    racer.AddComponent<BoxCollider>().isTrigger = true;
    racer.AddComponent<SphereCollider>();
    racer.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& ball = scene().CreateGameObject("ball", &racer.transform());
    // An object made directly by the scene gets its recorder by hand; those made by Object bring
    // one along unless its last argument is false.
    ball.AddComponent<ContactRecorder>(log);
    ball.AddComponent<SphereCollider>().isTrigger = true;
    Steps(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(PhysicsTest, ContactsReachTheBodyObjectOfAChildCollider) {
    // A racer with its body on the root and its trigger volume on a child, entering a gate.
    GameObject& racer = Object("racer", {-5.f, 0.f, 0.f});
    // A second recorder on the body's object, under another name, shows that each recorder there
    // is called and not just the first.
    Rigidbody& body = Kinematic(racer.AddComponent<ContactRecorder>(log, "racer2"));
    GameObject& ball = scene().CreateGameObject("ball", &racer.transform());
    ball.AddComponent<ContactRecorder>(log);
    SphereCollider& volume = ball.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    // The body is found by going up from the child to the racer. The gate has none above it, so
    // its answer below is null.
    EXPECT_EQ(volume.attachedRigidbody().get(), &body);
    BoxCollider& gate = Box("gate", {0.f, 0.f, 0.f}, Vec3(1.f), true);
    EXPECT_EQ(gate.attachedRigidbody(), nullptr);
    Steps(1);
    EXPECT_THAT(TakeLog(), IsEmpty());

    racer.transform().setPosition({0.f, 0.f, 0.f});
    Steps(1);
    // The racer's side logs three calls, one from the child that holds the collider and two from
    // the body's object. The gate hears once and is handed the child's collider, not the racer.
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("ball.Enter(gate)", "racer.Enter(gate)", "racer2.Enter(gate)",
                                                "gate.Enter(ball)"));
    racer.transform().setPosition({5.f, 0.f, 0.f});
    Steps(1);
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("ball.Exit(gate)", "racer.Exit(gate)", "racer2.Exit(gate)",
                                                "gate.Exit(ball)"));
}

TEST_F(PhysicsTest, AColliderFollowsTheBodyAboveItAsParentsAndBodiesChange) {
    // A trigger over a static gate makes contact exactly while some body up its chain carries it.
    Box("gate", {0.f, 0.f, 0.f}, Vec3(1.f), true);
    SphereCollider& probe = Ball("probe", {0.f, 0.f, 0.f}, 0.5f, true);
    GameObject& carrier = Object("carrier", {0.f, 0.f, 0.f}, false);
    Rigidbody& body = Kinematic(carrier.AddComponent<ContactRecorder>(log, "carrier"));
    Steps(1);
    EXPECT_THAT(TakeLog(), IsEmpty()) << "two static colliders never meet";

    // Both objects sit at the origin, so the overlap does not change. The new parent's body is
    // what turns the static probe into one that can meet the gate.
    probe.transform().SetParent(carrier.transform());
    Steps(1);
    EXPECT_THAT(TakeLog(),
                UnorderedElementsAre("probe.Enter(gate)", "carrier.Enter(gate)", "gate.Enter(probe)"));

    // A disabled body counts as no body, and this ends the contact with Exit calls, unlike
    // disabling a collider, which ends it silently. The carrier still hears the Exit.
    body.setEnabled(false);
    Steps(1);
    EXPECT_THAT(TakeLog(),
                UnorderedElementsAre("probe.Exit(gate)", "carrier.Exit(gate)", "gate.Exit(probe)"));
    body.setEnabled(true);
    Steps(1);
    EXPECT_THAT(TakeLog(),
                UnorderedElementsAre("probe.Enter(gate)", "carrier.Enter(gate)", "gate.Enter(probe)"));

    // The carrier is no longer above the probe when the step runs, yet it must hear the Exit that
    // matches its Enter. Looking up the receiver from the current parent would miss it.
    probe.transform().SetParent(nullptr);
    Steps(1);
    EXPECT_THAT(TakeLog(),
                UnorderedElementsAre("probe.Exit(gate)", "carrier.Exit(gate)", "gate.Exit(probe)"));
}

TEST_F(TriggerTest, OnlyLiveComponentsHear) {
    auto& quiet = wall->gameObject().AddComponent<ContactRecorder>(log, "quiet");
    // Disabled before the contact starts, so it must stay out of the log while the wall's own
    // recorder and the loud one beside it are called.
    quiet.setEnabled(false);
    wall->gameObject().AddComponent<ContactRecorder>(log, "loud");
    MoveTo(0.f);
    Steps(1);
    EXPECT_THAT(TakeLog(),
                UnorderedElementsAre("mover.Enter(wall)", "wall.Enter(mover)", "loud.Enter(mover)"));
}

TEST_F(PhysicsTest, ExitsComeBeforeEntersInOneStep) {
    // Passing from one wall volume straight into a like one: the newer contact is the last word.
    Box("left", {-2.f, 0.f, 0.f}, Vec3(1.f), true);
    Box("right", {2.f, 0.f, 0.f}, Vec3(1.f), true);
    SphereCollider& racer = Ball("racer", {-2.f, 0.f, 0.f}, 0.3f);
    Kinematic(racer);
    Steps(1);
    TakeLog();
    // One jump from inside the left box to inside the right one, so the end of one contact and the
    // start of the other fall into the same step.
    racer.transform().setPosition({2.f, 0.f, 0.f});
    Steps(1);
    const CallLog got = TakeLog();
    ASSERT_EQ(got.size(), 4u);
    // The log is cut in half because the order matters between Exit and Enter but is left open
    // between the two sides of one contact.
    EXPECT_THAT(CallLog(got.begin(), got.begin() + 2),
                UnorderedElementsAre("left.Exit(racer)", "racer.Exit(left)"));
    EXPECT_THAT(CallLog(got.begin() + 2, got.end()),
                UnorderedElementsAre("right.Enter(racer)", "racer.Enter(right)"));
}

TEST_F(PhysicsTest, EachColliderPairIsItsOwnContact) {
    SphereCollider& racer = Ball("racer", {-5.f, 0.f, 0.f}, 0.5f, true);
    Kinematic(racer);
    BoxCollider& first = Box("zone", {0.f, 0.f, 0.f}, Vec3(2.f), true);
    // A second, smaller box on the same object. Recorders log object names, so its contact reads
    // just like that of the big box, and the matcher needs each text twice.
    first.gameObject().AddComponent<BoxCollider>(Vec3(0.f), Vec3(1.f)).isTrigger = true;
    racer.transform().setPosition({0.f, 0.f, 0.f});
    Steps(1);
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("racer.Enter(zone)", "racer.Enter(zone)", "zone.Enter(racer)",
                                                "zone.Enter(racer)"));
    // The ball covers 0.7 to 1.7. The big box ends at 1 and still touches that range, the small
    // one ends at 0.5, so exactly one of the two contacts ends.
    racer.transform().setPosition({1.2f, 0.f, 0.f});  // Still in the big box only.
    Steps(1);
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("racer.Exit(zone)", "zone.Exit(racer)"));
}

// What a callback does to the other side during delivery.
class TriggerCallbackTest : public TriggerTest {
  protected:
    // Looked up at each call and used without a null check, so call it while the object and its
    // recorder still exist.
    ContactRecorder& MoverRecorder() { return *mover->GetComponent<ContactRecorder>(); }
    ContactRecorder& WallRecorder() { return *wall->GetComponent<ContactRecorder>(); }
};

TEST_F(TriggerCallbackTest, DestroyingTheOtherAtOnceStopsItsDelivery) {
    // The wall is older, so it hears first; it removes the mover before the mover hears.
    WallRecorder().onEnter = [](Collider& other) { DestroyImmediate(other.gameObject()); };
    MoveTo(0.f);
    Steps(1);
    // ElementsAre also checks the order. The mover's own Enter is missing because its object was
    // gone before its turn came.
    EXPECT_THAT(TakeLog(), ElementsAre("wall.Enter(mover)"));
    Steps(3);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(world().contactCount(), 0u);
}

TEST_F(TriggerCallbackTest, DestroyingTheOtherAtTheEndOfTheFrameStillLetsItHearThisStep) {
    // The plain Destroy leaves the mover alive until the frame ends, so its delivery in this step
    // still goes ahead. Once it is gone, no Exit follows.
    WallRecorder().onEnter = [](Collider& other) { Destroy(other.gameObject()); };
    MoveTo(0.f);
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("wall.Enter(mover)", "mover.Enter(wall)"));
    Steps(3);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(TriggerCallbackTest, DestroyingTheOtherOnExitIsSafe) {
    MoveTo(0.f);
    Steps(1);
    TakeLog();
    // Both sides try to destroy the other, but the wall hears first, so the mover is gone before
    // its own callback could run.
    MoverRecorder().onExit = [](Collider& other) { DestroyImmediate(other.gameObject()); };
    WallRecorder().onExit = [](Collider& other) { DestroyImmediate(other.gameObject()); };
    MoveTo(5.f);
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("wall.Exit(mover)"));
}

TEST_F(TriggerCallbackTest, DisablingTheOtherCollidersDropsTheRestOfTheContact) {
    // The bridge switch-off: the wall's own callback turns off the mover's collider.
    WallRecorder().onEnter = [](Collider& other) { other.setEnabled(false); };
    MoveTo(0.f);
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("wall.Enter(mover)"));
    // Cleared before the mover comes back; otherwise the wall would switch it off again and the
    // mover would miss its Enter once more.
    WallRecorder().onEnter = nullptr;
    mover->setEnabled(true);
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("wall.Enter(mover)", "mover.Enter(wall)"));
}

TEST_F(TriggerCallbackTest, DisablingAndReEnablingInsideTheCallbackIsStillANewContact) {
    WallRecorder().onEnter = [](Collider& other) {
        // The mover is enabled again by the time the callback returns, so looking at its enabled
        // flag would not reveal the change. The running contact is dropped all the same, and the
        // next step starts a new one for both sides.
        other.setEnabled(false);
        other.setEnabled(true);
    };
    MoveTo(0.f);
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("wall.Enter(mover)"));
    WallRecorder().onEnter = nullptr;
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("wall.Enter(mover)", "mover.Enter(wall)"));
}

TEST_F(TriggerCallbackTest, CallbacksMayCreateCollidersAndMoveThings) {
    // The new box appears in the middle of delivery and is first tested in the next step. At -0.2
    // the ball covers -0.7 to 0.3 and still overlaps the wall, so the wall gets neither an Exit
    // nor a second Enter, and this callback runs just once. The two static boxes never meet.
    WallRecorder().onEnter = [this](Collider&) {
        Box("late", {0.f, 0.f, 0.f}, Vec3(1.f), true);
        MoveTo(-0.2f);
    };
    MoveTo(0.f);
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("wall.Enter(mover)", "mover.Enter(wall)"));
    Steps(1);
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("late.Enter(mover)", "mover.Enter(late)"));
}

TEST_F(TriggerTest, ClearForgetsContacts) {
    MoveTo(0.f);
    Steps(1);
    TakeLog();
    // The wall and the ball still exist and overlap, but the world no longer knows their
    // colliders. The step below therefore finds nothing to enter and has no old contact to exit.
    world().Clear();
    EXPECT_EQ(world().colliderCount(), 0u);
    EXPECT_EQ(world().contactCount(), 0u);
    Steps(1);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

}  // namespace
}  // namespace engine
