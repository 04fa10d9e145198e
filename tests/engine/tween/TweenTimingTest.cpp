/*
 * Checks how time turns into progress: delays, loops, easing, time scale, speed and frames longer
 * than a tween. Frames have a fixed length, so an expected position is simple arithmetic on the
 * time passed, and most tests use the linear ease to keep it so. Leftover time is a common thread:
 * what a frame has beyond the end of a delay or loop counts towards what follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "TweenFixture.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::ExpectNear;
using testing::TweenTest;

class TweenTimingTest : public TweenTest {};

TEST_F(TweenTimingTest, NewTweenMovesInTheTweenPhaseOfTheSameFrame) {
    Transform& t = Object();
    Tweens::DOMoveX(t, 4.f, 1.f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(t.position().x, 0.f);
    // A quarter of the way to 4, so the first frame already moves the tween.
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 1.f);
}

TEST_F(TweenTimingTest, DefaultEaseIsOutQuad) {
    Transform& t = Object();
    Tweens::DOMoveX(t, 1.f, 1.f);
    engine.RunFrames(2, 0.25f);
    // Half-way in time, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_FLOAT_EQ(t.position().x, 0.75f);
}

TEST_F(TweenTimingTest, LoopsCarryLeftoverTimeAndYoyoComesBack) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int frames;  // Of 0.3 s.
        float expected;
        bool active;
    };
    // Four frames make 1.2 s, which is 0.2 s into the second loop: x = 0.2 on restart, 0.8 on the
    // way back of a yoyo. A finished yoyo rests at 0 after two loops and at 1 after three. After
    // 31.2 s, 31 loops are done, so the current one runs backwards and gives 0.8 again.
    const Case cases[] = {
        {"restart, 1.2 s", 3, LoopType::Restart, 4, 0.2f, true},
        {"restart, 2.1 s", 3, LoopType::Restart, 7, 0.1f, true},
        {"restart, done", 3, LoopType::Restart, 11, 1.f, false},
        {"yoyo, 1.2 s", 2, LoopType::Yoyo, 4, 0.8f, true},
        {"yoyo, done", 2, LoopType::Yoyo, 7, 0.f, false},
        {"yoyo three times, done", 3, LoopType::Yoyo, 11, 1.f, false},
        {"for ever, 30 s", -1, LoopType::Restart, 101, 0.3f, true},
        {"yoyo for ever, 31.2 s", -1, LoopType::Yoyo, 104, 0.8f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Object(c.name);
        Tween tween = Tweens::DOMoveX(t, 1.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        engine.RunFrames(c.frames, 0.3f);
        // The tolerance leaves room for the rounding that builds up over a hundred additions of
        // 0.3f.
        EXPECT_NEAR(t.position().x, c.expected, 1e-3f);
        EXPECT_EQ(tween.active(), c.active);
        // Ends the cases that are still going, so they do not run on beneath the next ones.
        Tweens::Kill(t);
    }
}

TEST_F(TweenTimingTest, OnCompleteFiresOnceAfterAllLoops) {
    Transform& t = Object();
    int completed = 0;
    int updates = 0;
    Tween tween = Tweens::DOMoveX(t, 1.f, 0.5f).SetLoops(3).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completed;
    });
    // 1.25 s of 1.5 s: two loops of 0.5 s are done and the third is half-way.
    engine.RunFrames(5, 0.25f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tween.completedLoops(), 2);
    engine.Step(0.25f);
    EXPECT_EQ(completed, 1);
    // One update a frame, and none after the end.
    EXPECT_EQ(updates, 6);
    engine.RunFrames(4, 0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 6);
}

TEST_F(TweenTimingTest, InfiniteLoopNeverCompletes) {
    Transform& t = Object();
    bool completed = false;
    Tween tween = Tweens::DOMoveX(t, 1.f, 0.5f).SetLoops(-1).OnComplete([&] { completed = true; });
    engine.RunFrames(40, 0.25f);
    EXPECT_TRUE(tween.active());
    EXPECT_FALSE(completed);
    // 40 frames are 10 s, or 20 loops of 0.5 s.
    EXPECT_EQ(tween.completedLoops(), 20);
}

TEST_F(TweenTimingTest, OneLongFramePassesSeveralLoops) {
    Transform& t = Object();
    int completed = 0;
    Tween tween =
        Tweens::DOMoveX(t, 1.f, 0.05f).SetEase(Ease::Linear).SetLoops(4).OnComplete([&] { ++completed; });
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.active());
}

TEST_F(TweenTimingTest, DelayHoldsTheStartAndTheStartValueIsTakenAfterIt) {
    Transform& t = Object("target", {1, 0, 0});
    Tween tween = Tweens::DOMoveX(t, 3.f, 1.f).SetEase(Ease::Linear).SetDelay(0.4f).OnStart([&] {
        calls.push_back("start at " + std::to_string(t.position().x));
    });
    engine.Step(0.25f);
    EXPECT_FALSE(tween.started());
    EXPECT_FLOAT_EQ(t.position().x, 1.f);
    t.setPosition({2, 0, 0});  // Moved during the delay: the tween starts from here.
    engine.Step(0.25f);        // 0.1 s past the delay: that leftover counts.
    EXPECT_TRUE(tween.started());
    EXPECT_EQ(calls, (CallLog{"start at 2.000000"}));
    // From 2 to 3 in 1 s, 0.1 s in. Had the start value been taken when the tween was made, x
    // would be 1.2.
    EXPECT_NEAR(t.position().x, 2.1f, 1e-5f);
    engine.RunFrames(4, 0.25f);
    EXPECT_NEAR(t.position().x, 3.f, 1e-5f);
}

TEST_F(TweenTimingTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
    Transform& game = Object("game");
    Transform& real = Object("real");
    int gameUpdates = 0;
    Tweens::DOMoveX(game, 1.f, 1.f).SetEase(Ease::Linear).OnUpdate([&] { ++gameUpdates; });
    // SetUpdate(true) puts this tween on real time, which the time scale does not touch.
    Tweens::DOMoveX(real, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    // Its delay is used up in the first step, so y is still 0 when time freezes and must not creep
    // on during the frozen frames.
    Tweens::DOMoveY(game, 1.f, 1.f).SetEase(Ease::Linear).SetDelay(0.25f);
    engine.Step(0.25f);
    Time::setTimeScale(0.f);
    engine.RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(game.position().x, 0.25f);
    EXPECT_FLOAT_EQ(game.position().y, 0.f);
    // The frozen frames bring no update callbacks either.
    EXPECT_EQ(gameUpdates, 1);
    EXPECT_FLOAT_EQ(real.position().x, 0.75f);
    Time::setTimeScale(1.f);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(game.position().x, 0.5f);
    EXPECT_FLOAT_EQ(game.position().y, 0.25f);
}

TEST_F(TweenTimingTest, HalfTimeScaleHalvesTheSpeed) {
    Transform& t = Object();
    Tweens::DOMoveX(t, 1.f, 1.f).SetEase(Ease::Linear);
    Time::setTimeScale(0.5f);
    engine.RunFrames(2, 0.25f);
    // Two frames of 0.25 s at half speed make 0.25 s of game time.
    EXPECT_FLOAT_EQ(t.position().x, 0.25f);
}

TEST_F(TweenTimingTest, ZeroDurationEndsAtItsFirstUpdate) {
    Transform& t = Object();
    // With no duration to divide by, the tween goes straight to its end value, still reporting one
    // update before complete.
    Tween tween = Tweens::DOMoveX(t, 5.f, 0.f).OnUpdate(Note("update")).OnComplete(Note("complete"));
    engine.Step();
    EXPECT_FLOAT_EQ(t.position().x, 5.f);
    EXPECT_EQ(calls, (CallLog{"update", "complete"}));
    EXPECT_FALSE(tween.active());
}

TEST_F(TweenTimingTest, SpeedBasedMoveTakesDistanceOverSpeed) {
    Transform& t = Object("target", {0, 0, 1});
    // With SetSpeedBased the 2 is units a second, so 5 units take 2.5 s. After 1 s it has gone 2
    // of 5 units: 0.4 of (3, 4) is (1.2, 1.6).
    Tween tween = Tweens::DOMove(t, {3, 4, 1}, 2.f).SetSpeedBased().SetEase(Ease::Linear);  // 5 units.
    engine.RunFrames(4, 0.25f);
    ExpectNear(t.position(), {1.2f, 1.6f, 1});
    engine.RunFrames(6, 0.25f);
    ExpectNear(t.position(), {3, 4, 1});
    EXPECT_FALSE(tween.active());
}

}  // namespace
}  // namespace engine
