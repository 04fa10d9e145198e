/*
 * Measures how fast a computer racer really moves, on an island and on a bridge, by adding up the
 * distance covered in each engine step. Both suites start a race with one racer, call Play and
 * wait for the state they need before measuring, so time spent standing does not lower the result.
 * The parameter sets up the scene and also carries the speed, or the factor on it, that the
 * measurement must match.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "racers/ai/AiFixture.h"

namespace snowbridge::testing::ai {
namespace {

// Units per second along the racer's way over the next `frames` frames.
float MeasureSpeed(engine::Engine& engine, const AIPlayer& ai, int frames) {
    // Step lengths are added up instead of taking start to end, so a turn inside the window does
    // not make the racer look slower.
    float travelled = 0.f;
    engine::Vec3 last = ai.transform().position();
    for (int i = 0; i < frames; ++i) {
        engine.Step();
        const engine::Vec3 now = ai.transform().position();
        travelled += glm::distance(now, last);
        last = now;
    }
    // The divisor is game time, so `frames` must be above zero.
    return travelled / (static_cast<float>(frames) * engine::Engine::kHeadlessStep);
}

struct WalkCase {
    int level;
    bool behindPlayer;
    float speed;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << "level " << c.level << (c.behindPlayer ? " behind the player" : "");
}

class AiWalkSpeedTest : public AiTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(AiWalkSpeedTest, IslandWalkSpeedByLevel) {
    const WalkCase c = GetParam();
    StartRace(c.level, 1);
    AIPlayer& ai = racer(1);
    // The player one island ahead, or on the same one.
    AddPlayer(c.behindPlayer ? 1 : 0, {0.f, 0.f, 0.f});
    Play();
    const engine::Vec3 start = Position(ai);
    // The racer stands for a moment after Play. Measuring from its first movement keeps that pause
    // out of the average.
    ASSERT_TRUE(RunUntil([&] { return Position(ai) != start; }, 2.f));
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(ai._curSpeed * ai._buffSpeed, c.speed);
    EXPECT_NEAR(MeasureSpeed(engine, ai, 30), c.speed, c.speed * 0.01f);
    EXPECT_FALSE(ai._isMoveUp) << "the walk should still be going on";
}

INSTANTIATE_TEST_SUITE_P(Cases, AiWalkSpeedTest,
                         ::testing::Values(WalkCase{0, false, 4.f}, WalkCase{1, false, 5.5f},
                                           WalkCase{2, false, 6.f}, WalkCase{7, false, 6.f},
                                           WalkCase{0, true, 6.f}, WalkCase{1, true, 8.25f},
                                           WalkCase{2, true, 9.f}));

struct BridgeCase {
    BridgeType kind;
    float factor;
};

void PrintTo(const BridgeCase& c, std::ostream* os) {
    *os << BridgeTypeName(c.kind);
}

class AiBridgeSpeedTest : public AiTest, public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(AiBridgeSpeedTest, ClimbAndWalkBackAreFasterOnIce) {
    const BridgeCase c = GetParam();
    StartRace(0, 1);
    AIPlayer& ai = racer(1);
    // Plenty of snow, so that the climb is not cut short.
    ai.speedSnow = 3.f;
    ConnectorOf(ai).type = c.kind;
    Play();
    ASSERT_TRUE(RunUntil([&] { return ai._isMoveUp; }, 30.f));
    // 4 is the island speed of level 0, so the ice kinds with factor 1.2 expect 4.8.
    const float expected = 4.f * c.factor;
    EXPECT_NEAR(MeasureSpeed(engine, ai, 20), expected, expected * 1e-3f);

    // Out of snow on the bridge: back to its start at the same speed.
    ASSERT_TRUE(ai._isInBridge);
    // MeasureSpeed adds distances without direction, so the way back also gives a positive speed
    // and can be held against the same value.
    ai.DegSizeSnowBall(100.f);
    EXPECT_NEAR(MeasureSpeed(engine, ai, 10), expected, expected * 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AiBridgeSpeedTest,
                         ::testing::Values(BridgeCase{BridgeType::Normal, 1.f},
                                           BridgeCase{BridgeType::Ice, 1.2f},
                                           BridgeCase{BridgeType::Ice_Auto, 1.2f},
                                           BridgeCase{BridgeType::Lava, 1.f},
                                           BridgeCase{BridgeType::Ice_x2, 1.f}));

}  // namespace
}  // namespace snowbridge::testing::ai
