/*
 * Checks the two routes of the ice slide and the timing of a whole ride along them.
 * OnTriggerCharacter lifts the racer to the first point's height and takes its control; the climb
 * then follows the first four points and the slide follows the rest, after which the racer is
 * released. The second animator clip runs on its own clock, so it can start before or after the
 * release depending on the slide's length.
 */
#include <gtest/gtest.h>

#include "bridges/RideFixture.h"

namespace snowbridge::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using IceSlideTest = RideTest;

TEST_F(IceSlideTest, TheRacerIsFirstLiftedToTheHeightOfTheFirstPoint) {
    Bridge_IceLand& slide =
        MakeSlide({{0.f, 2.f, 12.f}, {0.f, 3.f, 13.f}, {0.f, 4.f, 14.f}, {0.f, 5.f, 15.f}, {0.f, 1.f, 20.f}});
    TestRacer& racer = MakeRacer(1, {3.f, 0.5f, 10.f});
    // Asked for before the ride starts, while the racer is still at height 0.5. The route keeps
    // the racer's x and z, takes y from the first point, and stops at the fourth point, leaving
    // the fifth to the slide.
    const std::vector<engine::Vec3> routeA = slide.GetPath_1(racer);
    EXPECT_EQ(routeA,
              (std::vector<engine::Vec3>{
                  {3.f, 2.f, 10.f}, {0.f, 2.f, 12.f}, {0.f, 3.f, 13.f}, {0.f, 4.f, 14.f}, {0.f, 5.f, 15.f}}));

    slide.OnTriggerCharacter(racer);
    EXPECT_EQ(racer.transform().position(), engine::Vec3(3.f, 2.f, 10.f));
    EXPECT_TRUE(Kinematic(racer));
    EXPECT_TRUE(racer.isBlockControl);
    EXPECT_FALSE(racer.isCanHit);
    EXPECT_EQ(racer.calls, std::vector<std::string>{"SetStage 4"});
}

TEST_F(IceSlideTest, TheSlideRunsFromTheRacerThroughPointFourToTheLast) {
    struct Case {
        const char* what;
        std::size_t points;
        std::size_t expected;
    };
    // Indices count from zero, so point 4 is the fifth. Five points give the racer's position plus
    // one point; seven give it plus points 4, 5 and 6, four in all.
    for (const Case& c : {Case{"five points: point 4 only", 5, 2}, Case{"seven points", 7, 4}}) {
        SCOPED_TRACE(c.what);
        std::vector<engine::Vec3> points;
        for (std::size_t i = 0; i < c.points; ++i)
            points.push_back({0.f, 0.f, 2.f * static_cast<float>(i + 1)});
        Bridge_IceLand& slide = MakeSlide(points);
        TestRacer& racer = MakeRacer(1, {1.f, 2.f, 3.f});
        const std::vector<engine::Vec3> routeB = slide.GetPath_2(racer);
        ASSERT_EQ(routeB.size(), c.expected);
        EXPECT_EQ(routeB.front(), engine::Vec3(1.f, 2.f, 3.f));
        EXPECT_EQ(routeB[1], points[4]);
        EXPECT_EQ(routeB.back(), points.back());
    }
}

// A straight climb of 10 units at 10 a second, then a straight slide at 20; the animator switches to
// its second ice clip 0.97 s into the slide however long the slide is.
TEST_F(IceSlideTest, ClimbsAtTenSlidesAtTwentyAndSwitchesClipAfterPointNineSevenSeconds) {
    // At 20 a second these slides last 0.5 s and 2 s, one on each side of the 0.97 s clip switch.
    for (float slideLength : {10.f, 40.f}) {
        SCOPED_TRACE(slideLength);
        const float x = slideLength;  // Each case in its own lane.
        // The first four points end the climb at z = 10, one second from the start; the last two
        // cut the slide into equal halves.
        Bridge_IceLand& slide = MakeSlide({{x, 0.f, 2.5f},
                                           {x, 0.f, 5.f},
                                           {x, 0.f, 7.5f},
                                           {x, 0.f, 10.f},
                                           {x, 0.f, 10.f + slideLength * 0.5f},
                                           {x, 0.f, 10.f + slideLength}});
        TestRacer& racer = MakeRacer(1, {x, 0.f, 0.f});
        slide.OnTriggerCharacter(racer);

        // These six frames and the single step below are the 7 * kFrame added back to the climb
        // time.
        engine.RunFrames(6);
        // Any value other than None would do: it has to be gone after one frame.
        racer._oldstage = CharacterStage::Run1;
        engine.Step();
        EXPECT_EQ(racer._oldstage, CharacterStage::None) << "the current state is applied again every frame";
        EXPECT_NE(racer._stage, CharacterStage::Ice_Move);

        const double climb = RunUntil([&] { return racer._stage == CharacterStage::Ice_Move; }) + 7 * kFrame;
        EXPECT_NEAR(climb, 1.0, kFrame + 1e-6);
        EXPECT_EQ(racer.animStage(), 7);
        EXPECT_EQ(racer.transform().position(), engine::Vec3(x, 0.f, 10.f));

        const double slideStart = now();
        double second = -1.0;
        double released = -1.0;
        engine::Vec3 releasedAt{0.f};
        // Three seconds outlast both the clip switch and the longer slide, and stepping goes on
        // after the release so that a late switch is still seen. A negative time means not seen
        // yet, so just the first occurrence is kept.
        while (now() - slideStart < 3.0) {
            engine.Step();
            if (second < 0 && racer.animStage() == 8) second = now() - slideStart;
            if (released < 0 && !racer.isBlockControl) {
                released = now() - slideStart;
                releasedAt = racer.transform().position();
                EXPECT_EQ(racer.animStage(), 0) << "released with the animator at 0";
            }
        }
        EXPECT_GE(second, 0.97 - 1e-6);
        EXPECT_LE(second, 0.97 + kFrame + 1e-6);
        EXPECT_NEAR(released, slideLength / 20.f, kFrame + 1e-6);
        // The short slide releases at 0.5 s with 0, then the switch at 0.97 s leaves 8. The long
        // one switches first and its release at 2 s puts the animator back to 0.
        EXPECT_EQ(racer.animStage(), slideLength / 20.f < 0.97f ? 8 : 0);

        EXPECT_TRUE(engine::math::NearlyEqual(releasedAt, {x, 0.f, 10.f + slideLength}))
            << "at the end of the slide";
        EXPECT_FALSE(Kinematic(racer));
        EXPECT_TRUE(racer.isCanHit);
        EXPECT_EQ(racer.calls, (std::vector<std::string>{"SetStage 4", "ResetMove"}));
    }
}

}  // namespace
}  // namespace snowbridge::testing
