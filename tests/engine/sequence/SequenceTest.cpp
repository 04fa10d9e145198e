/*
 * Checks how coroutine sequences start, resume, nest and stop as the engine is stepped. Tests
 * start small coroutines on a component, run a set number of frames or seconds, then compare tick
 * counts or notes stamped with the frame number with what should have resumed by then. Starting a
 * sequence runs it at once to its first wait, so a tick count includes one tick from before any
 * step. Several coroutines hold references to locals of the test, which must outlive every resume.
 */
#include <gtest/gtest.h>

#include "engine/sequence/Scheduler.h"
#include "engine/sequence/Sequence.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// A component whose sequences write down how far they got, with the frame they got there in.
struct Runner : Component {
    std::vector<std::string> steps;
    void Note(const std::string& s) { steps.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

class SequenceTest : public EngineTest {
  protected:
    Runner& runner = scene().CreateGameObject("runner").AddComponent<Runner>();
};

// Each wait starts on the frame where the one before it ended, so a late resume would shift every
// later note.
Sequence Waits(Runner& r) {
    r.Note("begin");
    co_await NextFrame();
    r.Note("frame");
    co_await Wait(0.1f);
    r.Note("wait");
    co_await NextFixedStep();
    r.Note("fixed");
}

TEST_F(SequenceTest, RunsAtOnceToTheFirstWaitThenFromTheScheduler) {
    engine.Step();  // Frame 1.
    SequenceRef run = runner.StartCoroutine(Waits(runner));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin@1"}));
    EXPECT_TRUE(run.running());
    engine.RunFrames(12);
    // 0.1 s from frame 2 ends on frame 8; the next fixed step is in frame 9.
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin@1", "frame@2", "wait@8", "fixed@9"}));
    EXPECT_FALSE(run.running());
}

// The name is taken by value because the coroutine outlives the call that made it: a reference to
// the temporary built from "slow" would dangle after the first wait.
Sequence Child(Runner& r, std::string name, float seconds) {
    r.Note(name + "-in");
    co_await Wait(seconds);
    r.Note(name + "-out");
}

Sequence Parent(Runner& r) {
    co_await Child(r, "a", 0.05f);
    r.Note("between");
    co_await Child(r, "b", 0.f);
    r.Note("end");
}

TEST_F(SequenceTest, AwaitingAnotherSequenceRunsItInPlace) {
    runner.StartCoroutine(Parent(runner));
    engine.RunFrames(6);
    // At 60 frames a second 0.05 s is 3 frames. The parent goes on in that same frame, through
    // "between" and into b, whose wait of 0 still costs one frame.
    EXPECT_EQ(runner.steps,
              (std::vector<std::string>{"a-in@0", "a-out@3", "between@3", "b-in@3", "b-out@4", "end@4"}));
}

Sequence WaitFor(Runner& r, SequenceRef other) {
    co_await other;
    r.Note("other done");
}

TEST_F(SequenceTest, AwaitingAHandleWaitsUntilThatSequenceEnds) {
    SequenceRef slow = runner.StartCoroutine(Child(runner, "slow", 0.1f));
    runner.StartCoroutine(WaitFor(runner, slow));
    engine.RunFrames(10);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"slow-in@0", "slow-out@6", "other done@6"}));
}

Sequence Forever(Runner& r, int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
    r.Note("never");
}

TEST_F(SequenceTest, StoppingDropsTheSequences) {
    int a = 0, b = 0;
    SequenceRef ra = runner.StartCoroutine(Forever(runner, a));
    runner.StartCoroutine(Forever(runner, b));
    engine.RunFrames(3);
    runner.StopCoroutine(ra);
    engine.RunFrames(3);
    // One tick at the start plus three frames makes 4; b is not touched by stopping ra and goes on
    // for three more, to 7.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 7);
    runner.StopAllCoroutines();
    engine.RunFrames(3);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, SequencesStopWithTheirOwner) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> end;
        int ticks;
    };
    const Case cases[] = {
        // A deferred destroy lets the object finish the frame it is in.
        {"destroyed", [](GameObject& g) { Destroy(g); }, 4},
        {"destroyed at once", [](GameObject& g) { DestroyImmediate(g); }, 3},
        {"deactivated", [](GameObject& g) { g.SetActive(false); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& g = scene().CreateGameObject("owner");
        Runner& r = g.AddComponent<Runner>();
        int ticks = 0;
        r.StartCoroutine(Forever(r, ticks));
        engine.RunFrames(2);
        c.end(g);
        engine.RunFrames(3);
        EXPECT_EQ(ticks, c.ticks);
        // The tick count alone also fits the object destroyed at once, whose reference is dead by
        // now, so the name has to decide.
        if (c.ticks == 3 && std::string(c.what) == "deactivated") g.SetActive(true);  // Not brought back.
        engine.RunFrames(3);
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST_F(SequenceTest, DisablingOnlyTheComponentKeepsItsSequencesGoing) {
    int ticks = 0;
    runner.StartCoroutine(Forever(runner, ticks));
    runner.setEnabled(false);
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 4);
}

TEST_F(SequenceTest, InactiveObjectsCannotStartSequences) {
    runner.gameObject().SetActive(false);
    int ticks = 0;
    SequenceRef r = runner.StartCoroutine(Forever(runner, ticks));
    EXPECT_FALSE(r.running());
    // The coroutine object is made before StartCoroutine can refuse it, so a count of 0 also shows
    // that calling Forever alone runs none of its body.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(engine.log().HasError("inactive"));
}

Sequence GameAndRealWaits(Runner& r) {
    co_await Wait(0.5f);
    r.Note("game");
}
Sequence RealWait(Runner& r) {
    co_await WaitRealtime(0.5f);
    r.Note("real");
}

TEST_F(SequenceTest, TimeScaleZeroFreezesGameWaitsButNotRealTimeWaits) {
    runner.StartCoroutine(GameAndRealWaits(runner));
    runner.StartCoroutine(RealWait(runner));
    Time::setTimeScale(0.f);
    engine.RunFor(2.f);
    ASSERT_EQ(runner.steps.size(), 1u);
    EXPECT_EQ(runner.steps[0].substr(0, 4), "real");
    Time::setTimeScale(1.f);
    // 0.6 s is enough for the whole 0.5 s game wait, none of which passed while the scale was 0.
    engine.RunFor(0.6f);
    EXPECT_EQ(runner.steps.size(), 2u);
}

Sequence UntilFlag(Runner& r, const bool& flag) {
    // The lambda refers to the caller's own flag, so a change made between frames is seen at the
    // next check.
    co_await Until([&flag] { return flag; });
    r.Note("flag");
}

TEST_F(SequenceTest, UntilChecksOnceAFrame) {
    bool flag = false;
    runner.StartCoroutine(UntilFlag(runner, flag));
    engine.RunFrames(3);
    EXPECT_TRUE(runner.steps.empty());
    flag = true;
    engine.Step();
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"flag@4"}));

    // A condition that already holds does not wait.
    runner.StartCoroutine(UntilFlag(runner, flag));
    EXPECT_EQ(runner.steps.size(), 2u);
}

// The last wait is followed by a resume that notes nothing: with frames = 1, "a" notes in frame 1
// and ends in frame 2.
Sequence Ticks(Runner& r, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        r.Note(name);
        co_await NextFrame();
    }
}

// The sequences left after others end (between them, at the ends) still resume in the order they began,
// frame after frame.
TEST_F(SequenceTest, SequencesLeftAfterOthersEndKeepTheirOrder) {
    engine.Step();  // Frame 1.
    runner.StartCoroutine(Ticks(runner, "a", 1));
    runner.StartCoroutine(Ticks(runner, "b", 9));
    runner.StartCoroutine(Ticks(runner, "c", 2));
    runner.StartCoroutine(Ticks(runner, "d", 9));
    runner.StartCoroutine(Ticks(runner, "e", 1));
    runner.StartCoroutine(Ticks(runner, "f", 9));
    // In frame 2 a and e end, and in frame 3 c ends between b and d; b, d and f have ticks left
    // and must keep that order.
    engine.RunFrames(3);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"a@1", "b@1", "c@1", "d@1", "e@1", "f@1",  //
                                                      "b@2", "c@2", "d@2", "f@2",                //
                                                      "b@3", "d@3", "f@3", "b@4", "d@4", "f@4"}));
}

}  // namespace
}  // namespace engine
