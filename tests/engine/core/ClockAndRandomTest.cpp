/*
 * Checks how frame time turns into fixed steps and how seeded random numbers behave. StepCounter
 * counts its calls while each clock test drives the fixture's engine by hand, so the expected
 * counts follow from the frame lengths alone. The generator tests build their own RandomGenerator
 * and need no engine, while the facade test runs on the engine fixture.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineTest;

struct StepCounter : Component {
    int fixed = 0;
    int frames = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Time::deltaTime();
    }
    void Update() override { ++frames; }
};

class ClockTest : public EngineTest {};

TEST_F(ClockTest, FixedStepsRunFiftyTimesASecondOfGameTime) {
    StepCounter& c = scene().CreateGameObject("c").AddComponent<StepCounter>();
    engine.Step();  // Start frame.
    // Sixty frames of 1/60 s follow the first one, giving 61/60 = 1.0167 s in all. Divided by 0.02
    // that is 50.8, so 50 fixed steps have run and the rest waits for a later frame.
    engine.RunFor(1.f);
    EXPECT_EQ(c.frames, 61);  // The first frame starts and updates it too.
    EXPECT_EQ(c.fixed, 50);
    EXPECT_FLOAT_EQ(c.fixedDelta, 0.02f);
    EXPECT_NEAR(engine.clock().time, 61.0 / 60.0, 1e-6);
    EXPECT_EQ(engine.clock().frameCount, 61);
}

TEST_F(ClockTest, TimeScaleZeroStopsGameTimeAndFixedStepsButNotRealTime) {
    StepCounter& c = scene().CreateGameObject("c").AddComponent<StepCounter>();
    engine.Step();
    Time::setTimeScale(0.f);
    const double game = engine.clock().time;
    const double real = engine.clock().unscaledTime;
    engine.RunFor(1.f);
    EXPECT_EQ(c.fixed, 0);
    EXPECT_EQ(c.frames, 61);  // Frames still run.
    EXPECT_EQ(engine.clock().time, game);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_NEAR(engine.clock().unscaledTime - real, 1.0, 1e-6);

    Time::setTimeScale(2.f);
    // The 1/60 s left from the first frame is still waiting. Two more seconds of game time make
    // 2.0167 s, which holds 100 whole steps.
    engine.RunFor(1.f);
    EXPECT_EQ(c.fixed, 100);
}

TEST_F(ClockTest, LongFramesCountAsAThirdOfASecond) {
    // Only the scaled delta is capped; the unscaled one reports the full five seconds.
    engine.Step(5.f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Clock::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.f);
}

TEST(RandomGenerator, IntegerRangesExcludeTheUpperBoundAndFloatsIncludeBoth) {
    RandomGenerator r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    // An empty range gives back its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(-3, -2), -3);
    // Starting the two the wrong way round lets the first draw replace both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = r.Range(0.f, 1.f);
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.f - 1e-4f);
}

TEST(RandomGenerator, SameSeedSameNumbers) {
    RandomGenerator a(7), b(7), c(8);
    // One differing draw in the hundred is enough, since two seeds may agree on single values by
    // chance.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ClockTest, FacadeUsesTheEngineGeneratorAndItsSeed) {
    Random::InitState(99);
    int first = Random::Range(0, 1 << 30);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

}  // namespace
}  // namespace engine
