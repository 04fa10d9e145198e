/*
 * Checks when the callbacks of a tween run, in what order and how often, also when a callback
 * kills, replaces or throws out of the tween that is running it. Most tests let callbacks push
 * words into the fixture's calls list and compare the whole list, so an extra, missing or swapped
 * call fails them. Time moves on only through engine.Step and engine.RunFrames, here in frames of
 * 0.25 s, which makes the position after a given frame exact. Handles are then asked whether the
 * tween is still active.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TweenFixture.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::TweenTest;

class TweenCallbackTest : public TweenTest {
  protected:
    // A 1 s linear move of x to 1 that writes every callback into the call list.
    Tween Recorded(Transform& t) {
        // std::to_string writes six decimals, so x = 0.25 gives "0.250000" and the first four
        // characters leave "0.25". The callback holds t by reference, so the Transform has to
        // outlive the tween.
        return Tweens::DOMoveX(t, 1.f, 1.f)
            .SetEase(Ease::Linear)
            .OnStart(Note("start"))
            .OnUpdate(
                [this, &t] { calls.push_back("update " + std::to_string(t.position().x).substr(0, 4)); })
            .OnComplete(Note("complete"))
            .OnKill(Note("kill"));
    }
};

// Completing early still reports start and complete but no update, even before the first frame; a
// plain kill before the first frame reports the kill alone, since the tween never started.
TEST_F(TweenCallbackTest, EndingNormallyKillingAndCompletingEarly) {
    struct Case {
        const char* name;
        int framesBefore;  // Of 0.25 s.
        int kill;          // 0: let it run out; 1: Kill(false); 2: Kill(true).
        CallLog expected;
        float endX;
    };
    const Case cases[] = {
        {"runs out",
         4,
         0,
         {"start", "update 0.25", "update 0.50", "update 0.75", "update 1.00", "complete", "kill"},
         1.f},
        {"killed", 2, 1, {"start", "update 0.25", "update 0.50", "kill"}, 0.5f},
        {"completed", 2, 2, {"start", "update 0.25", "update 0.50", "complete", "kill"}, 1.f},
        {"completed before its first frame", 0, 2, {"start", "complete", "kill"}, 1.f},
        {"killed before its first frame", 0, 1, {"kill"}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        Transform& t = Object(c.name);
        Tween tween = Recorded(t);
        engine.RunFrames(c.framesBefore, 0.25f);
        if (c.kill) tween.Kill(c.kill == 2);
        // Six more frames, 1.5 s, are longer than the whole tween, so anything still running would
        // add calls or move x.
        engine.RunFrames(6, 0.25f);
        EXPECT_EQ(calls, c.expected);
        EXPECT_FLOAT_EQ(t.position().x, c.endX);
        EXPECT_FALSE(tween.active());
    }
}

TEST_F(TweenCallbackTest, HandleToAFinishedTweenIsHarmless) {
    Transform& t = Object();
    Tween tween = Recorded(t);
    // 1.25 s, past the end at 1 s.
    engine.RunFrames(5, 0.25f);
    ASSERT_FALSE(tween.active());
    calls.clear();
    tween.Kill();
    tween.Kill(true);
    EXPECT_TRUE(calls.empty());
    // Options on it are misuse, and the log says so.
    tween.SetEase(Ease::InQuad);
    EXPECT_TRUE(engine.log().HasError("SetEase"));

    // A handle that was never given a tween takes the same calls as a finished one.
    Tween empty;
    EXPECT_FALSE(empty.active());
    empty.Kill(true);
}

TEST_F(TweenCallbackTest, HandleOfAFinishedTweenDoesNotMatchTheNextTweenInItsSlot) {
    Transform& t = Object();
    // Lasts exactly one frame, so the first step ends it.
    Tween first = Tweens::DOMoveX(t, 1.f, 0.25f);
    engine.Step(0.25f);
    engine.Step(0.25f);  // The slot is free again.
    Tween second = Tweens::DOMoveX(t, 2.f, 1.f);
    EXPECT_FALSE(first.active());
    // Must do nothing: if the old handle were matched by slot alone, this would kill the second
    // tween.
    first.Kill();
    EXPECT_TRUE(second.active());
}

TEST_F(TweenCallbackTest, CallbackThatKillsItsOwnTween) {
    Transform& t = Object();
    // Declared before the tween is made, because the callback captures the handle by reference and
    // it is filled in by the assignment below.
    Tween tween;
    int kills = 0;
    tween = Tweens::DOMoveX(t, 1.f, 1.f)
                .SetEase(Ease::Linear)
                .OnUpdate([&] {
                    // First true in the second frame, at x = 0.5. Kill(true) then jumps x to 1 and
                    // fires complete and kill, once each, from inside the update.
                    if (t.position().x >= 0.5f) tween.Kill(true);
                })
                .OnComplete(Note("complete"))
                .OnKill([&] { ++kills; });
    engine.RunFrames(2, 0.25f);
    EXPECT_EQ(calls, (CallLog{"complete"}));
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(t.position().x, 1.f);
    EXPECT_FALSE(tween.active());
}

TEST_F(TweenCallbackTest, KillingItselfFromOnCompleteFiresEverythingOnce) {
    Transform& t = Object();
    Tween tween;
    tween = Tweens::DOMoveX(t, 1.f, 0.25f).OnComplete([&] {
        calls.push_back("complete");
        // Both ways of killing, by handle and by target, reach the tween while it is already
        // completing; neither may fire complete again or add a second kill.
        tween.Kill(true);
        Tweens::Kill(t, true);
    });
    tween.OnKill(Note("kill"));
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(calls, (CallLog{"complete", "kill"}));
}

// The order of creation b, a, c matters: b has had its turn when a completes, and c has not.
// KillAll without completing fires the kill callbacks of b and c, but not "b complete".
TEST_F(TweenCallbackTest, CallbackThatKillsEverything) {
    Transform& a = Object("a");
    Transform& b = Object("b");
    Transform& c = Object("c");
    Tweens::DOMoveX(b, 1.f, 1.f).OnKill(Note("b kill")).OnComplete(Note("b complete"));
    Tweens::DOMoveX(a, 1.f, 0.5f).OnComplete([this] {
        calls.push_back("a complete");
        EXPECT_EQ(Tweens::KillAll(), 3);  // Itself, b and c.
    });
    Tweens::DOMoveX(c, 1.f, 1.f).OnUpdate(Note("c update")).OnKill(Note("c kill"));
    engine.RunFrames(3, 0.25f);
    // c updates in the first frame; in the second, a completes before c's turn comes.
    EXPECT_EQ(calls, (CallLog{"c update", "a complete", "b kill", "c kill"}));
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenCallbackTest, TweenStartedByACallbackFirstMovesTheNextFrame) {
    Transform& t = Object();
    // Starts the z tween while the manager is in the middle of its update. That frame leaves z at
    // 0; the next one brings 0.25 of 0.5 s, so z = 0.5.
    Tweens::DOMoveX(t, 1.f, 0.25f).SetEase(Ease::Linear).OnComplete([&t] {
        Tweens::DOMoveZ(t, 1.f, 0.5f).SetEase(Ease::Linear);
    });
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 1.f);
    EXPECT_FLOAT_EQ(t.position().z, 0.f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().z, 0.5f);
}

TEST_F(TweenCallbackTest, ChainOfTweensStartedFromOnComplete) {
    // The way a walker plans: each leg of 1 s starts the next when it completes.
    Transform& t = Object();
    int legs = 0;
    std::function<void()> next = [&] {
        // The call after the third leg also counts, which is why legs ends at 4.
        if (++legs > 3) return;
        Tweens::DOPath(t, {t.position() + Vec3(0, 0, 1)}, 1.f)
            .SetSpeedBased()
            .SetEase(Ease::Linear)
            .OnComplete(next);
    };
    next();
    engine.RunFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(t.position().z, 1.f);
    // The second leg moves in the frame right after the first one ends, so no frame is lost
    // between legs: 12 frames make 3 units.
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().z, 1.25f);
    engine.RunFrames(7, 0.25f);
    EXPECT_FLOAT_EQ(t.position().z, 3.f);
    EXPECT_EQ(legs, 4);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenCallbackTest, CallbackMayReplaceCallbacksWhileItRuns) {
    Transform& t = Object();
    Tween tween;
    tween = Tweens::DOMoveX(t, 1.f, 1.f).OnUpdate([&] {
        calls.push_back("first");
        // Replaces the very function that is running, so its captures must stay alive until it
        // returns. The new one takes over from the next frame.
        tween.OnUpdate(Note("second"));
    });
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(calls, (CallLog{"first", "second", "second"}));
}

TEST_F(TweenCallbackTest, CallbackThatThrowsEndsItsTweenWithAnError) {
    Transform& t = Object();
    Tween tween = Tweens::DOMoveX(t, 1.f, 1.f).OnUpdate([] { throw std::runtime_error("boom"); });
    // Comes after the throwing tween in the same update, so it shows that the exception does not
    // stop the rest.
    Tween other = Tweens::DOMoveY(t, 1.f, 1.f);
    engine.Step(0.25f);
    EXPECT_FALSE(tween.active());
    EXPECT_TRUE(other.active());
    EXPECT_TRUE(engine.log().HasError("boom"));
}

}  // namespace
}  // namespace engine
