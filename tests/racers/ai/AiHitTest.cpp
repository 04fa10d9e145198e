/*
 * Checks what GetHit does to a racer: it goes down, drops its plan and snowball, gets up after a
 * fixed time and plans anew from where it lies, by the island walk or back down its bridge. The
 * sound and vibration of a hit are checked apart from that. The tests call GetHit directly with a
 * bare object as the hitter, so no collision is needed, and time the rest by the engine clock.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/tween/Tweens.h"
#include "racers/ai/AiFixture.h"

namespace snowbridge::testing::ai {
namespace {

using engine::Vec3;

class AiHitTest : public AiTest {
  protected:
    // Only the hitter's position matters here, so it is an object with nothing but a transform.
    engine::Transform& Hitter(Vec3 at) {
        engine::GameObject& g = engine.scenes().activeScene().CreateGameObject("Hitter");
        g.transform().setPosition(at);
        return g.transform();
    }
    // A running total, so tests compare it before and after a hit.
    int vibrations() { return static_cast<engine::HeadlessDevice&>(engine.device()).vibrations; }
};

struct DownCase {
    const char* when;
    float hitAfterPlay;  // 0.3 s is still within the 0.75 s before the first move.
};

void PrintTo(const DownCase& c, std::ostream* os) {
    *os << c.when;
}

class AiDownTest : public AiHitTest, public ::testing::WithParamInterface<DownCase> {};

// Off a bridge: down for 2.25 s, then up and still for 0.35 s, then the island walk. The old plan never
// comes back, not even the first move's pending start.
TEST_P(AiDownTest, LiesDownThenWalksTheIslandAgain) {
    StartRace(0, 1);
    AIPlayer& ai = racer(1);
    Play();
    Seconds(GetParam().hitAfterPlay);
    ai.GetHit(Hitter({50.f, 0.f, 0.f}), false);

    EXPECT_EQ(ai._stage, CharacterStage::Die);
    EXPECT_EQ(ai.transRotate->transform().localPosition(), (Vec3{0.f, 0.3f, 0.f}));
    EXPECT_FALSE(ai.objSnow->activeSelf());
    // The walk stops at the hit itself, so the racer lies where it was struck.
    EXPECT_FALSE(engine::Tweens::IsTweening(ai.transform()));
    const Vec3 lying = Position(ai);
    // Knocked about while down; getting up keeps only its heading.
    ai.transRotate->transform().setLocalEulerAngles({20.f, 30.f, 10.f});
    // The root's turn is dropped on getting up, while the body keeps its 30 degrees about y and
    // loses its tilt.
    ai.transform().setRotation(engine::math::Euler(0.f, 70.f, 0.f));

    const double hitAt = engine.clock().time;
    // Below zero means not seen yet. The loop ends once the racer has both moved and started to
    // run, and an event that does not come within 4 s leaves -1, which fails the checks at the
    // end.
    double upAt = -1.0;
    double movedAt = -1.0;
    double runAt = -1.0;
    for (int i = 0; i < Frames(4.f) && (movedAt < 0.0 || runAt < 0.0); ++i) {
        engine.Step();
        const double since = engine.clock().time - hitAt;
        if (upAt < 0.0 && ai._stage != CharacterStage::Die) {
            upAt = since;
            EXPECT_EQ(ai._stage, CharacterStage::Idle);
            EXPECT_TRUE(engine::math::NearlyEqual(ai.transRotate->transform().localEulerAngles(),
                                                  {0.f, 30.f, 0.f}, 1e-3f));
            EXPECT_EQ(ai.transRotate->transform().localPosition(), Vec3{0.f});
            EXPECT_LT(engine::math::Angle(ai.transform().rotation(), engine::math::Identity()), 1e-3f);
            EXPECT_TRUE(ai.isCanHit);
        }
        if (upAt < 0.0) {
            EXPECT_EQ(ai._stage, CharacterStage::Die) << since;
        }
        if (movedAt < 0.0 && Position(ai) != lying) movedAt = since;
        if (runAt < 0.0 && ai._stage == CharacterStage::Run0) runAt = since;
    }
    EXPECT_NEAR(upAt, 2.25, 2.5 * kFrame);
    // 2.25 s down plus 0.35 s still; the margin of two and a half frames allows for events falling
    // on whole frames.
    EXPECT_NEAR(movedAt, 2.6, 2.5 * kFrame);
    EXPECT_NEAR(runAt, 2.6, 2.5 * kFrame);
}

// Hit at 0.3 s, a first move still pending for 0.75 s would start 0.45 s after the hit, with the
// racer on the ground, and movedAt would show it instead of 2.6.
INSTANTIATE_TEST_SUITE_P(Cases, AiDownTest,
                         ::testing::Values(DownCase{"before the first move", 0.3f},
                                           DownCase{"on the island walk", 1.5f}));

// On its bridge: when it gets up it walks back to the bridge start at once.
TEST_F(AiHitTest, HitOnTheBridgeWalksBackWhenUp) {
    StartRace(0, 1);
    AIPlayer& ai = racer(1);
    // Fast growth gives it snow enough to be still climbing when the hit comes.
    ai.speedSnow = 3.f;
    Play();
    ASSERT_TRUE(RunUntil([&] { return ai._isInBridge; }, 30.f));
    Seconds(0.2f);
    const Vec3 start = BridgeStartOf(ai);
    ai.GetHit(Hitter({50.f, 0.f, 0.f}), false);
    const Vec3 lying = Position(ai);
    ASSERT_TRUE(RunUntil([&] { return ai._stage != CharacterStage::Die; }, 3.f));
    // Two frames suffice because the 0.35 s of standing still applies only off a bridge.
    engine.RunFrames(2);
    // Bridges are climbed towards +z, so a smaller z means going back.
    EXPECT_LT(Position(ai).z, lying.z) << "walking back";
    ASSERT_TRUE(RunUntil([&] { return glm::distance(Position(ai), start) < 1e-3f; }, 3.f));
    EXPECT_EQ(ai.curStage, 0);
}

TEST_F(AiHitTest, SecondHitWhileDownDoesNotProlongIt) {
    StartRace(0, 1);
    AIPlayer& ai = racer(1);
    Play();
    Seconds(1.f);
    engine::Transform& hitter = Hitter({50.f, 0.f, 0.f});
    ai.GetHit(hitter, false);
    Seconds(1.f);
    ai.GetHit(hitter, false);
    // This is 2.3 s after the first hit, just past the 2.25 s it lies down. Had the second hit
    // started the time again, it would stay down until 3.25 s.
    Seconds(1.3f);
    EXPECT_NE(ai._stage, CharacterStage::Die);
}

TEST_F(AiHitTest, NotHittableMeansNothingHappens) {
    StartRace(0, 1);
    AIPlayer& ai = racer(1);
    Play();
    // By now the walk is under way, so there is a tween for the ignored hit to leave running.
    Seconds(1.5f);
    ai.isCanHit = false;
    const CharacterStage stage = ai._stage;
    ai.GetHit(Hitter({0.f, 0.f, 0.f}), true);
    EXPECT_EQ(ai._stage, stage);
    EXPECT_TRUE(engine::Tweens::IsTweening(ai.transform()));
}

// One hit and the noise it should make. isSound, passed on to GetHit, decides the vibration, and
// the hitter's distance from the player decides the clip.
struct NoiseCase {
    const char* what;
    bool isSound;
    float fromPlayer;  // How far the hitter is from the player; negative: no player.
    bool vibrationOn;
    int vibrations;
    int hitSounds;
};

void PrintTo(const NoiseCase& c, std::ostream* os) {
    *os << c.what;
}

class AiHitNoiseTest : public AiHitTest, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(AiHitNoiseTest, SoundByDistanceVibrationByPlayerPart) {
    const NoiseCase c = GetParam();
    StartRace(0, 1);
    AddSound();
    const Vec3 player{2.f, 0.f, 5.f};
    if (c.fromPlayer >= 0.f)
        AddPlayer(0, player);
    else
        GameManager::ins->player.reset();
    SoundController::ins->OnVibration = c.vibrationOn;
    Play();
    Seconds(1.f);
    // Counted just before the hit, so that anything earlier in the race is left out.
    const int hitsBefore = engine::Audio::Recorder().Count("hit");
    const int vibrationsBefore = vibrations();
    // The offset runs along z alone, so its length is the distance under test. Without a player
    // the hitter stands at the unused player position.
    racer(1).GetHit(Hitter(player + Vec3{0.f, 0.f, std::max(c.fromPlayer, 0.f)}), c.isSound);
    EXPECT_EQ(vibrations() - vibrationsBefore, c.vibrations);
    EXPECT_EQ(engine::Audio::Recorder().Count("hit") - hitsBefore, c.hitSounds);
}

// The limit of 30 is exclusive: 29.9 plays the clip and 30 does not. A far hit that involves the
// player still vibrates without a sound, and with no player there is no distance to go by, so the
// clip stays silent while the vibration remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiHitNoiseTest,
    ::testing::Values(NoiseCase{"with the player, near", true, 10.f, true, 1, 1},
                      NoiseCase{"with the player, far", true, 40.f, true, 1, 0},
                      NoiseCase{"with the player, vibration off", true, 10.f, false, 0, 1},
                      NoiseCase{"between computer racers, just within 30", false, 29.9f, true, 0, 1},
                      NoiseCase{"between computer racers, at 30", false, 30.f, true, 0, 0},
                      NoiseCase{"no player in the race", true, -1.f, true, 1, 0}));

}  // namespace
}  // namespace snowbridge::testing::ai
