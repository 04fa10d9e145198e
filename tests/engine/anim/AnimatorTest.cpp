/*
 * Runs an Animator frame by frame and checks which state it is in, how far its clip has got and
 * which events it raised. Make() puts a Listener and an Animator on one object, and the Listener
 * writes what it hears into a call log shared with the fixture. A parameter set by a test takes
 * effect only when the animator next updates, so most checks need a step between the setting and
 * the look. Play() is the exception and changes the state at once. The tests at the end build
 * controllers without an engine, where a mistake throws instead of being logged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::EngineTest;
using Op = AnimatorTransition::Op;

// Notes every animation event it hears as "<label>:<event>".
class Listener : public Component {
  public:
    // Several listeners may write to one log; the label tells their lines apart and the shared
    // order shows who heard an event first.
    Listener(std::shared_ptr<CallLog> log, std::string label)
        : log_(std::move(log)), label_(std::move(label)) {}
    // The event is logged before the callback runs, so it is on record even when the callback
    // changes the state.
    void OnAnimationEvent(std::string_view name) override {
        log_->push_back(label_ + ":" + std::string(name));
        if (onEvent) onEvent(name);
    }
    std::function<void(std::string_view)> onEvent;

  private:
    std::shared_ptr<CallLog> log_;
    std::string label_;
};

// Event times are in seconds from the start of the clip, not fractions of its length.
AnimationClip Clip(std::string name, float length, bool loop, std::vector<AnimationClip::Event> events = {}) {
    return {std::move(name), length, loop, std::move(events)};
}

// A racer's controller in miniature: "stage" picks the state from anywhere; the kick does not loop.
std::shared_ptr<AnimatorController> RacerController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddInteger("stage", 0).AddFloat("slide_stage", 0.f);
    c->AddState("Idle", Clip("idle", 1.f, true));
    c->AddState("Run", Clip("run", 0.5f, true, {{0.1f, "StepL"}, {0.35f, "StepR"}}));
    c->AddState("RunFast", Clip("run_fast", 0.4f, true));
    // "None" lies exactly on the end of the clip, so it is raised in the frame that finishes the
    // kick.
    c->AddState("Kick", Clip("kick", 1.f, false, {{0.4f, "Event_Kick"}, {1.f, "None"}}));
    c->AddState("Slide", Clip("slide", 1.f, true));
    c->AddTransition(AnimatorTransition::FromAny("Run").When("stage", Op::Equals, 1));
    // Both conditions must hold, which leaves stages 2 and 3.
    c->AddTransition(
        AnimatorTransition::FromAny("RunFast").When("stage", Op::Greater, 1).When("stage", Op::Less, 4));
    c->AddTransition(AnimatorTransition::FromAny("Kick").When("stage", Op::Equals, 6));
    c->AddTransition(AnimatorTransition::FromAny("Slide").When("slide_stage", Op::Greater, 0.25));
    // No parameter is asked for here: the kick leaves once its clip has finished.
    c->AddTransition(AnimatorTransition::From("Kick", "Idle").AfterExitTime());
    // At stage 6 this condition holds as well as the one for Kick. Kick is the one taken, as the
    // frozen-time test below shows.
    c->AddTransition(AnimatorTransition::From("Run", "Idle").When("stage", Op::NotEqual, 1));
    return c;
}

class AnimatorTest : public EngineTest {
  protected:
    // The listener goes on the animator's own object, because events do not reach other objects.
    // The default argument builds a new controller for each call, so a test that makes two
    // animators does not share one between them.
    Animator& Make(AnimatorControllerPtr controller = RacerController()) {
        GameObject& o = scene().CreateGameObject("racer");
        listener = o.AddComponent<Listener>(events, "l");
        return o.AddComponent<Animator>(std::move(controller));
    }
    std::shared_ptr<CallLog> events = std::make_shared<CallLog>();
    // Points to the listener of the latest Make(); a second call replaces it, while both listeners
    // go on writing to the same log.
    Ref<Listener> listener;
};

TEST_F(AnimatorTest, StartsInTheFirstStateWithTheDefaultParameters) {
    auto c = RacerController();
    // A default other than zero shows that the value comes from the controller and is not just an
    // empty int.
    c->AddInteger("lives", 3);
    Animator& a = Make(c);
    EXPECT_EQ(a.stateName(), "Idle");
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(a.GetInteger("stage"), 0);
    EXPECT_EQ(a.GetInteger("lives"), 3);
    EXPECT_EQ(a.GetFloat("slide_stage"), 0.f);
    EXPECT_EQ(a.normalizedTime(), 0.f);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

struct StageCase {
    int stage;
    const char* state;
    // GoogleTest prints the parameter with this when a case fails.
    friend void PrintTo(const StageCase& c, std::ostream* os) {
        *os << "stage " << c.stage << " -> " << c.state;
    }
};

class StageTransitionTest : public AnimatorTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageTransitionTest, TheIntParameterPicksTheStateOnTheNextUpdate) {
    Animator& a = Make();
    // A frame is run first so that the animator has already been through an update in Idle before
    // the parameter changes.
    engine.Step();
    a.SetInteger("stage", GetParam().stage);
    EXPECT_EQ(a.stateName(), "Idle") << "a parameter alone moves nothing until the animator updates";
    engine.Step();
    EXPECT_EQ(a.stateName(), GetParam().state);
}

// 2 and 3 are the two ends of the RunFast range. 0, 4 and -1 match no transition out of Idle, so
// the state stays.
INSTANTIATE_TEST_SUITE_P(Stages, StageTransitionTest,
                         ::testing::Values(StageCase{0, "Idle"}, StageCase{1, "Run"}, StageCase{2, "RunFast"},
                                           StageCase{3, "RunFast"}, StageCase{4, "Idle"},
                                           StageCase{6, "Kick"}, StageCase{-1, "Idle"}),
                         [](const ::testing::TestParamInfo<StageCase>& p) {
                             // GoogleTest does not allow a minus sign in a test name, so -1
                             // becomes "StageMinus1".
                             return "Stage" + std::string(p.param.stage < 0 ? "Minus" : "") +
                                    std::to_string(p.param.stage < 0 ? -p.param.stage : p.param.stage);
                         });

// The transition into Run comes from any state and its condition stays true, so it would match
// again on each frame. Entering Run again would set the clip back to its start.
TEST_F(AnimatorTest, AHeldConditionDoesNotRestartTheStateItLeadsTo) {
    Animator& a = Make();
    a.SetInteger("stage", 1);
    engine.RunFrames(20);
    EXPECT_EQ(a.stateName(), "Run");
    // 20 frames are 0.333 s, or 0.667 of the half-second clip. All 20 count, so the frame that
    // takes the transition also moves the new clip.
    EXPECT_NEAR(a.normalizedTime(), 20.f / 60.f / 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, TransitionsFromTheCurrentStateAndFloatConditions) {
    Animator& a = Make();
    a.SetInteger("stage", 1);
    engine.Step();
    ASSERT_EQ(a.stateName(), "Run");
    a.SetInteger("stage", 0);
    engine.Step();
    EXPECT_EQ(a.stateName(), "Idle");

    a.SetFloat("slide_stage", 0.25f);
    engine.Step();
    EXPECT_EQ(a.stateName(), "Idle") << "Greater is strict";
    a.SetFloat("slide_stage", 0.5f);
    engine.Step();
    EXPECT_EQ(a.stateName(), "Slide");
}

// "go" stays 1, so the conditions for A to B and for B to C hold together. An animator that went
// on taking transitions within a frame would be in C after the first step.
TEST_F(AnimatorTest, OneTransitionAFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->AddInteger("go", 1);
    c->AddState("A", Clip("a", 1.f, true))
        .AddState("B", Clip("b", 1.f, true))
        .AddState("C", Clip("c", 1.f, true));
    c->AddTransition(AnimatorTransition::From("A", "B").When("go", Op::Equals, 1));
    c->AddTransition(AnimatorTransition::From("B", "C").When("go", Op::Equals, 1));
    Animator& a = Make(c);
    engine.Step();
    EXPECT_EQ(a.stateName(), "B");
    engine.Step();
    EXPECT_EQ(a.stateName(), "C");
}

TEST_F(AnimatorTest, TheKickRaisesItsEventOnceAndLeavesAfterItsClipHasFinished) {
    Animator& a = Make();
    // Stage would otherwise still be 6 when the kick has gone back to Idle, and the transition
    // from any state would start it again.
    listener->onEvent = [&](std::string_view name) {
        // What the racer's event receiver does with the None event.
        if (name == "None") a.SetInteger("stage", -1);
    };
    a.SetInteger("stage", 6);
    engine.Step();
    ASSERT_EQ(a.stateName(), "Kick");
    // About 21 frames after the first one, so the kick is near 0.37 s and its event at 0.4 s is
    // still ahead. The next 0.05 s adds 3 frames and passes it.
    engine.RunFor(0.35f);
    EXPECT_TRUE(events->empty());
    engine.RunFor(0.05f);
    EXPECT_EQ(*events, (CallLog{"l:Event_Kick"}));
    engine.RunFrames(34);  // 59 frames of the kick: not quite done.
    EXPECT_EQ(events->size(), 1u);
    // The 60th frame ends the clip and raises "None", but the state is still Kick. The exit is
    // taken on the update after that.
    engine.Step();
    EXPECT_EQ(*events, (CallLog{"l:Event_Kick", "l:None"}));
    EXPECT_EQ(a.normalizedTime(), 1.f);
    engine.Step();
    EXPECT_EQ(a.stateName(), "Idle");
    // Long enough for a second kick to show if stage had been left at 6.
    engine.RunFor(2.f);
    EXPECT_EQ(a.stateName(), "Idle");
    EXPECT_EQ(events->size(), 2u);
}

struct LoopCase {
    const char* label;
    float clipLength;
    float frameSeconds;
    int frames;
    int passes;  // Whole passes of the clip the frames cover.
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.label; }
};

class LoopEventsTest : public AnimatorTest, public ::testing::WithParamInterface<LoopCase> {};

// The clip has an event at its start, at 0.3 of its length and at its very end, so a wrap can lose
// or repeat one on either side. Counts and order are both checked, for frames shorter and longer
// than the clip.
TEST_P(LoopEventsTest, EachEventOncePerPassAcrossWraps) {
    const LoopCase& lc = GetParam();
    auto c = std::make_shared<AnimatorController>();
    const float len = lc.clipLength;
    c->AddState("Loop", Clip("loop", len, true, {{0.f, "start"}, {0.3f * len, "mid"}, {len, "end"}}));
    Animator& a = Make(c);
    // A step of zero seconds does not raise the event at time 0; it waits until the clip first
    // moves.
    engine.Step(0.f);  // Starts the animator without moving it.
    EXPECT_TRUE(events->empty());
    engine.RunFrames(lc.frames, lc.frameSeconds);
    int start = 0, mid = 0, end = 0;
    for (const auto& e : *events) {
        start += e == "l:start";
        mid += e == "l:mid";
        end += e == "l:end";
    }
    // The event at 0 comes once more: the pass after the last full one has begun.
    EXPECT_EQ(start, lc.passes + 1);
    EXPECT_EQ(mid, lc.passes);
    EXPECT_EQ(end, lc.passes);
    // And always in the order of the clip.
    for (std::size_t i = 0; i < events->size(); ++i) {
        // The end of one pass and the start of the next fall at the same moment, and the end must
        // be heard first.
        static const char* kOrder[] = {"l:start", "l:mid", "l:end"};
        ASSERT_EQ((*events)[i], kOrder[i % 3]) << "event " << i;
    }
    // For a looping clip the normalized time goes on past 1: 2.1 s of a 0.5 s clip gives 4.2.
    EXPECT_NEAR(a.normalizedTime(), static_cast<float>(lc.frames) * lc.frameSeconds / len, 1e-3f);
}

// The frames cover about 4.17, 4.2, 11.25 and 30.2 passes. Each case stops less than 0.3 into its
// last pass, so "start" has been raised once more but "mid" has not.
INSTANTIATE_TEST_SUITE_P(Frames, LoopEventsTest,
                         ::testing::Values(LoopCase{"SmallFrames", 0.5f, 1.f / 60.f, 125, 4},
                                           LoopCase{"FramesOfATenth", 0.5f, 0.1f, 21, 4},
                                           LoopCase{"FramesLongerThanTheClip", 0.2f, 0.25f, 9, 11},
                                           LoopCase{"FrameOfManyPasses", 0.01f, 0.302f, 1, 30}),
                         [](const ::testing::TestParamInfo<LoopCase>& p) {
                             return std::string(p.param.label);
                         });

TEST_F(AnimatorTest, ATimeScaleOfZeroFreezesTimeEventsAndTransitions) {
    Animator& a = Make();
    a.SetInteger("stage", 1);
    engine.Step();
    ASSERT_EQ(a.stateName(), "Run");
    events->clear();
    const float frozenAt = a.normalizedTime();
    Time::setTimeScale(0.f);
    // Set while time stands still: the change is kept, but the transition waits until time moves
    // again.
    a.SetInteger("stage", 6);
    engine.RunFor(2.f);
    EXPECT_TRUE(events->empty());
    EXPECT_EQ(a.normalizedTime(), frozenAt);
    EXPECT_EQ(a.stateName(), "Run");

    Time::setTimeScale(1.f);
    engine.Step();
    EXPECT_EQ(a.stateName(), "Kick");
    // Half a second reaches the event at 0.4 s but not the one at the end of the kick.
    engine.RunFor(0.5f);
    EXPECT_EQ(*events, (CallLog{"l:Event_Kick"}));
}

TEST_F(AnimatorTest, AnUnscaledAnimatorRunsThroughAFrozenGame) {
    Animator& a = Make();
    // With this set the clip runs on real frame time, so half a second is a full pass of Run with
    // both steps although the time scale is 0.
    a.unscaledTime = true;
    a.SetInteger("stage", 1);
    Time::setTimeScale(0.f);
    engine.RunFor(0.5f);
    EXPECT_EQ(a.stateName(), "Run");
    EXPECT_EQ(*events, (CallLog{"l:StepL", "l:StepR"}));
}

TEST_F(AnimatorTest, SpeedScalesTheClipTime) {
    Animator& a = Make();
    a.SetInteger("stage", 1);
    a.speed = 2.f;
    // Half a second at speed 2 is 1 s of clip time, and each pass of Run raises two events, which
    // makes four.
    engine.RunFor(0.5f);  // Two passes of the run.
    EXPECT_EQ(events->size(), 4u);
    a.speed = 0.f;
    const float at = a.normalizedTime();
    engine.RunFor(0.5f);
    EXPECT_EQ(a.normalizedTime(), at);
    EXPECT_EQ(events->size(), 4u);
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndSkipsTheEventsBeforeItsTime) {
    Animator& a = Make();
    // The second argument is a fraction of the clip. Starting at 0.5 puts Event_Kick, at 0.4 s,
    // behind the play position, so only "None" is left to come.
    a.Play("Kick", 0.5f);
    EXPECT_EQ(a.stateName(), "Kick");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    engine.RunFor(1.f);
    EXPECT_EQ(*events, (CallLog{"l:None"}));

    // Playing the same state again starts it over.
    events->clear();
    a.Play("Kick");
    engine.RunFor(1.f);
    EXPECT_EQ(*events, (CallLog{"l:Event_Kick", "l:None"}));

    // The second before this finished the kick exactly, and the exit to Idle needs one more
    // update. The state is therefore still Kick, and a Play with an unknown name must log an error
    // and leave it there.
    a.Play("Fly");
    EXPECT_TRUE(engine.log().HasError("Fly"));
    EXPECT_EQ(a.stateName(), "Kick");
    EXPECT_FALSE(a.HasState("Fly"));
    EXPECT_TRUE(a.HasState("Idle"));
}

// An event goes to the enabled components of the animator's own object, in the order they were
// added. The disabled listener, the child and the other object must hear nothing.
TEST_F(AnimatorTest, EventsReachEveryLiveComponentOfTheObjectOnly) {
    Animator& a = Make();
    GameObject& o = a.gameObject();
    o.AddComponent<Listener>(events, "second");
    o.AddComponent<Listener>(events, "off").setEnabled(false);
    scene().CreateGameObject("child", &o.transform()).AddComponent<Listener>(events, "child");
    scene().CreateGameObject("other").AddComponent<Listener>(events, "other");
    // Starting at 0.39 of a one-second clip brings the event at 0.4 s within the first frame.
    a.Play("Kick", 0.39f);
    engine.RunFor(0.1f);
    EXPECT_EQ(*events, (CallLog{"l:Event_Kick", "second:Event_Kick"}));
}

// One step of 0.25 s covers both events of A. The handler moves to B on the first, so "second"
// belongs to a state already left and must be dropped.
TEST_F(AnimatorTest, AHandlerThatChangesTheStateStopsTheOldStatesEvents) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", Clip("a", 1.f, false, {{0.1f, "first"}, {0.2f, "second"}}));
    c->AddState("B", Clip("b", 1.f, false, {{0.f, "b"}}));
    Animator& a = Make(c);
    listener->onEvent = [&](std::string_view name) {
        if (name == "first") a.Play("B");
    };
    engine.Step(0.25f);
    EXPECT_EQ(*events, (CallLog{"l:first"}));
    // B's event at time 0 is not raised in the step that entered B, but when B itself first moves.
    engine.Step();
    EXPECT_EQ(*events, (CallLog{"l:first", "l:b"}));
}

// Destroys the object from inside the event call, so the animator is gone while it is still
// handing the event round.
struct DestroysItsObject : Component {
    void OnAnimationEvent(std::string_view) override { DestroyImmediate(gameObject()); }
};

TEST_F(AnimatorTest, AHandlerMayDestroyTheObjectAtOnce) {
    Animator& a = Make();
    a.gameObject().AddComponent<DestroysItsObject>();
    // Added after the destroying component, so it would be next to hear the event; its silence
    // shows that the round stops when the object goes.
    a.gameObject().AddComponent<Listener>(events, "after");
    a.Play("Kick", 0.39f);
    engine.Step();
    EXPECT_EQ(*events, (CallLog{"l:Event_Kick"}));
    EXPECT_EQ(scene().Find("racer"), nullptr);
    // One more frame, to show that the engine no longer updates the destroyed animator.
    engine.Step();
}

// A clip of length zero counts as finished from the start, so its normalized time is 1 rather than
// a division by zero.
TEST_F(AnimatorTest, AClipOfLengthZeroIsFinishedAtOnce) {
    auto withExit = std::make_shared<AnimatorController>();
    withExit->AddState("Pose", Clip("pose", 0.f, true, {{0.f, "posed"}}));
    withExit->AddState("Next", Clip("next", 1.f, true));
    withExit->AddTransition(AnimatorTransition::From("Pose", "Next").AfterExitTime());
    Animator& a = Make(withExit);
    EXPECT_EQ(a.normalizedTime(), 1.f);
    engine.Step();
    EXPECT_EQ(a.stateName(), "Next");
    EXPECT_TRUE(events->empty()) << "the transition is taken before the pose's time moves";

    auto alone = std::make_shared<AnimatorController>();
    alone->AddState("Pose", Clip("pose", 0.f, true, {{0.f, "posed"}}));
    // Advance() is called directly from here on, without engine frames, so the steps of this
    // animator are exactly the ones written.
    Animator& b = Make(alone);
    b.Advance(0.f);
    EXPECT_TRUE(events->empty());
    b.Advance(0.1f);
    // The clip is marked as looping, but with no length there are no passes, so the event must not
    // come again.
    b.Advance(0.1f);
    EXPECT_EQ(*events, (CallLog{"l:posed"}));
    EXPECT_EQ(b.normalizedTime(), 1.f);
}

// Mistakes with parameters at run time are logged and do not throw. An unknown name or the wrong
// type changes nothing.
TEST_F(AnimatorTest, ParameterMisuseIsAnErrorAndChangesNothing) {
    Animator& a = Make();
    a.SetInteger("stagee", 6);
    EXPECT_TRUE(engine.log().HasError("no parameter \"stagee\""));
    a.SetFloat("stage", 6.f);
    EXPECT_TRUE(engine.log().HasError("\"stage\" is an integer, not a float"));
    EXPECT_EQ(a.GetInteger("stage"), 0);
    // Reading a float parameter as an integer gives 0 as well as the third error.
    EXPECT_EQ(a.GetInteger("slide_stage"), 0);
    EXPECT_TRUE(engine.log().HasError("\"slide_stage\" is a float, not an integer"));
    EXPECT_EQ(engine.log().ErrorCount(), 3);
    engine.Step();
    EXPECT_EQ(a.stateName(), "Idle");

    // An animator without a controller has no state and no clip, and stepping it has to do
    // nothing.
    Animator& bare = scene().CreateGameObject("bare").AddComponent<Animator>();
    bare.SetInteger("stage", 1);
    EXPECT_TRUE(engine.log().HasError("has no controller"));
    EXPECT_EQ(bare.stateName(), "");
    EXPECT_EQ(bare.clip(), nullptr);
    engine.Step();
}

// Each case makes a single mistake in a controller that is otherwise whole, so the exception can
// only come from that mistake.
TEST(AnimatorControllerBuild, MistakesThrowWhenTheControllerIsBuilt) {
    struct Case {
        const char* label;
        std::function<void(AnimatorController&)> build;
    };
    const std::vector<Case> cases = {
        {"unknown target", [](auto& c) { c.AddTransition(AnimatorTransition::FromAny("Fly")); }},
        {"unknown source", [](auto& c) { c.AddTransition(AnimatorTransition::From("Fly", "Idle")); }},
        {"unknown parameter",
         [](auto& c) { c.AddTransition(AnimatorTransition::FromAny("Idle").When("stag", Op::Equals, 1)); }},
        {"float equality",
         [](auto& c) {
             // Floats can be compared with Greater, as the racer's slide does, but equality on
             // them is refused.
             c.AddTransition(AnimatorTransition::FromAny("Idle").When("slide_stage", Op::Equals, 1));
         }},
        {"event after the end",
         [](auto& c) {
             c.AddState("Late", Clip("late", 1.f, false, {{1.5f, "x"}}));
         }},
        {"negative length", [](auto& c) { c.AddState("Neg", Clip("neg", -1.f, false)); }},
        {"state twice", [](auto& c) { c.AddState("Idle", Clip("idle", 1.f, true)); }},
        {"parameter twice", [](auto& c) { c.AddFloat("stage"); }},
    };
    for (const auto& tc : cases) {
        // Built anew for each case, so whatever a failed call left behind cannot affect the next
        // one.
        auto c = RacerController();
        EXPECT_THROW(tc.build(*c), std::invalid_argument) << tc.label;
    }
}

// "b" and "c" share the time 0.5 and must keep the order they were given in, so the sort has to be
// stable.
TEST(AnimatorControllerBuild, EventsAreKeptInTimeOrderAndClipsAreFoundByName) {
    AnimatorController c;
    c.AddState("S", Clip("s_clip", 1.f, false, {{0.5f, "b"}, {0.1f, "a"}, {0.5f, "c"}}));
    const AnimationClip* clip = c.FindClip("s_clip");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->events.size(), 3u);
    EXPECT_EQ(clip->events[0].name, "a");
    EXPECT_EQ(clip->events[1].name, "b");
    EXPECT_EQ(clip->events[2].name, "c");
    // The lookup uses the clip's name, not the name of the state that holds it.
    EXPECT_EQ(c.FindClip("S"), nullptr);
}

}  // namespace
}  // namespace engine
