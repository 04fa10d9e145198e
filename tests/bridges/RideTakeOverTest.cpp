/*
 * Checks the takeover that the slide, the rail car and the elevator share, by starting each on a
 * racer that is already busy. The racer gets a pending timer, a movement tween and an endless
 * snowball roll before the ride starts. What the start call must do itself is checked before any
 * frame runs; a short wait then shows that nothing stopped comes back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bridges/RideFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Timer.h"

namespace snowbridge::testing {
namespace {

using RideTakeOverTest = RideTest;

// Every ride starts by moving the racer on to the next island and taking it out of its own control:
// its timed sequences stop, its movement tweens are killed without completing, its snowball stops
// rolling.
TEST_F(RideTakeOverTest, EveryRideTakesTheRacerOver) {
    struct Case {
        const char* ride;
        std::function<void(TestRacer&)> start;
        // The elevator leaves the racer hittable until it is inside the cabin, while the other two
        // protect it at once.
        bool hittableAtFirst;
    };
    // Five points are needed for the slide to have a point 4 to slide to.
    const std::vector<engine::Vec3> route = {
        {0.f, 0.f, 2.f}, {0.f, 0.f, 3.f}, {0.f, 0.f, 4.f}, {0.f, 0.f, 5.f}, {0.f, 0.f, 6.f}};
    // Each bridge is built only when its case starts, so no other ride of a later case is waiting
    // near the racer.
    const Case cases[] = {
        {"ice slide", [&](TestRacer& r) { MakeSlide(route, 6).OnTriggerCharacter(r); }, false},
        {"rail car",
         [&](TestRacer& r) {
             MakeRail({{0.f, 3.f, 12.f}}, 6).OnTriggerCharacter(r);
         },
         false},
        {"elevator", [&](TestRacer& r) { MakeElevator(6).OnStart(r); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ride);
        TestRacer& racer = MakeRacer(1, {0.f, 0.f, 0.5f});
        bool sequenceRan = false;
        bool walkCompleted = false;
        bool walkKilled = false;
        // Due at 0.1 s, and the walk below at 0.2 s, so the 0.3 s wait after the start would show
        // either one had it survived.
        engine::Timer::Schedule(racer, 0.1f, [&] { sequenceRan = true; });
        engine::Tweens::DOMove(racer.transform(), {0.f, 0.f, -5.f}, 0.2f)
            .OnComplete([&] { walkCompleted = true; })
            .OnKill([&] { walkKilled = true; });
        // With endless loops this tween cannot finish by itself, so finding it inactive means it
        // was killed.
        engine::Tween roll = engine::Tweens::DORotate(racer.objSnowRotate->transform(), {360.f, 0.f, 0.f},
                                                      1.f, engine::RotateMode::FastBeyond360)
                                 .SetLoops(-1);
        racer._isBounce = true;

        c.start(racer);
        EXPECT_EQ(racer.calls, std::vector<std::string>{"SetStage 6"});
        EXPECT_TRUE(racer.isBlockControl);
        EXPECT_TRUE(Kinematic(racer));
        EXPECT_EQ(racer.isCanHit, c.hittableAtFirst);
        EXPECT_FALSE(racer._isBounce);
        EXPECT_FALSE(roll.active());
        EXPECT_TRUE(walkKilled);
        EXPECT_FALSE(walkCompleted);
        RunSeconds(0.3);
        EXPECT_FALSE(sequenceRan);
        EXPECT_FALSE(walkCompleted);

        // The next case makes a racer with the same id at the same spot, so this one has to be
        // gone first.
        engine::Destroy(racer.gameObject());
        engine.Step();
    }
}

}  // namespace
}  // namespace snowbridge::testing
