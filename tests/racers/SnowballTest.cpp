/*
 * Checks a racer's snowball from growth to breaking: its size, the charge a bridge takes, its
 * roll, its distance from the body and the snow it sprays. Running time, the ball's scale and the
 * rolling flag are the state under test, and growth turns the first into the second. Some tests
 * run whole frames with the joystick held, after Play() has switched the game on. Others set the
 * state by hand and call one racer method, so the expected number follows from a single step.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/util/SimplePool.h"
#include "racers/RacerFixture.h"

namespace snowbridge::testing {
namespace {

using engine::Vec3;

// Three islands on one line, 40 units long with gaps of 10 between them: z 0 to 40, 50 to 90 and
// 100 to 140.
class SnowballTest : public RacerWorld {
  protected:
    SnowballTest() {
        Island("Start", 0.f, 40.f);
        Island("Second", 50.f, 40.f);
        Island("Third", 100.f, 40.f);
        engine.Step();  // The player's start routine has run.
    }
    // Being a member, the player is built before the constructor's body runs, so it already exists
    // when that body steps the engine.
    PlayerController& player = MakeRacer<PlayerController>("Player", {0.f, 0.f, 2.f});
};

// Scale is 1 plus running time times speedSnow: 1 + 3 * 1 = 4.
TEST_F(SnowballTest, RunningThreeSecondsWithSpeedSnowOneGrowsTheBallToFour) {
    Play();
    engine.Step();
    joystick->SetInput({0.f, 1.f});
    RunSeconds(3.f);
    EXPECT_NEAR(player._timeRun, 3.f, 1e-3f);
    EXPECT_TRUE(SnowShown(player));
    EXPECT_NEAR(Scale(player), 4.f, 1e-3f);
    EXPECT_TRUE(player._isBounce) << "a growing ball rolls";
    EXPECT_TRUE(player.objTrail->emitting);
}

// The threshold is 0.5 s. The first run stops at 0.4 s, the second brings the total to 0.6 s,
// where the ball appears at scale 1.6 rather than growing from nothing.
TEST_F(SnowballTest, TheBallShowsOnlyOnceTheRacerHasRunTimeCreateSnow) {
    Play();
    engine.Step();
    joystick->SetInput({0.f, 1.f});
    RunSeconds(0.4f);
    EXPECT_FALSE(SnowShown(player));
    RunSeconds(0.2f);
    EXPECT_TRUE(SnowShown(player));
    EXPECT_NEAR(Scale(player), player._timeRun + 1.f, 1e-4f);
}

TEST_F(SnowballTest, GrowthFollowsRunningTimeAndIsCappedAtMaxScale) {
    struct Case {
        float timeRun;
        float expected;
    };
    // 9 s reaches the cap of 10 exactly; 20 s would give 21 and is held at 10.
    for (const Case c : {Case{0.f, 1.f}, Case{3.f, 4.f}, Case{9.f, 10.f}, Case{20.f, 10.f}}) {
        player._timeRun = c.timeRun;
        player.ScaleBall();
        EXPECT_FLOAT_EQ(Scale(player), c.expected) << "after " << c.timeRun << " s";
    }
    player.SetDefaultSnowSize(10);
    EXPECT_FLOAT_EQ(Scale(player), 10.f) << "the bigger-snowball reward";
}

// MakeRacer registers only a PlayerController with the game manager, so adding the bot leaves the
// player as the one it is compared with.
TEST_F(SnowballTest, AComputerRacerBehindThePlayerGrowsTwiceAsFastThePlayerNever) {
    DummyRacer& bot = MakeRacer<DummyRacer>("Bot", {5.f, 0.f, 2.f});
    bot.idCharacter = 1;
    struct Case {
        int botStage, playerStage;
        float expected;  // After one second of running with speedSnow 1.
    };
    // Behind, the bot gets 1 + 1 * 2 = 3; level or ahead it gets the plain 1 + 1 = 2.
    for (const Case c : {Case{1, 2, 3.f}, Case{2, 2, 2.f}, Case{2, 1, 2.f}}) {
        bot.curStage = c.botStage;
        player.curStage = c.playerStage;
        bot._timeRun = 1.f;
        bot.ScaleBall();
        EXPECT_FLOAT_EQ(Scale(bot), c.expected) << "bot on " << c.botStage << ", player on " << c.playerStage;
        // Despite its name, the call is true when the bot itself is on a lower stage than the
        // player.
        EXPECT_EQ(bot.CheckPlayerBehind(), c.botStage < c.playerStage);
    }
    // The player is never "behind itself", whatever the stages.
    player.curStage = 0;
    // The bot still has stage 2 from the last case, so the player really is behind a rival here
    // and still grows at the plain rate.
    player._timeRun = 1.f;
    player.ScaleBall();
    EXPECT_FLOAT_EQ(Scale(player), 2.f);
    EXPECT_FALSE(player.CheckPlayerBehind());
}

// Off a bridge, 8 s of running would set the scale to 9; here it must stay at 3.
TEST_F(SnowballTest, OnABridgeGrowthOnlyKeepsTheBallRolling) {
    GiveSnow(player, 3.f);
    player._isInBridge = true;
    player._timeRun = 8.f;
    player.ScaleBall();
    EXPECT_FLOAT_EQ(Scale(player), 3.f);
    EXPECT_TRUE(player._isBounce);
}

// What a bridge's charge does to a ball of scale 1 (timeCreateSnow 0.5, speedSnow 1).
struct Charge {
    // The amount taken off the scale.
    float size;
    // Whether any scale was left after the subtraction, which is separate from whether the ball
    // survived.
    bool returns;
    bool broken;
    float scaleAfter;
};

class ChargeTest : public SnowballTest, public ::testing::WithParamInterface<Charge> {};

TEST_P(ChargeTest, ShrinksTheBallAndTellsWhetherSnowIsLeft) {
    const Charge c = GetParam();
    GiveSnow(player, 1.f);
    // Set by hand so that the broken cases can show the flag being cleared.
    player._isBounce = true;
    EXPECT_EQ(player.DegSizeSnowBall(c.size), c.returns);
    EXPECT_EQ(!SnowShown(player), c.broken);
    EXPECT_NEAR(Scale(player), c.scaleAfter, 1e-6f);
    if (c.broken) {
        EXPECT_FLOAT_EQ(player._timeRun, 0.f);
        EXPECT_FALSE(player._isBounce);
    } else {
        // A charge of 0.25 leaves 0.75, which gives a running time of (0.75 - 0.5) / 1 = 0.25.
        EXPECT_NEAR(player._timeRun, (c.scaleAfter - 0.5f) / 1.f, 1e-6f)
            << "running time matches the smaller ball";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChargeTest,
                         ::testing::Values(Charge{0.7f, true, true,
                                                  0.f},  // Drops to 0.3: breaks, yet snow was left.
                                           Charge{1.f, false, true, 0.f},     // Nothing left.
                                           Charge{1.5f, false, true, 0.f},    // Never below zero.
                                           Charge{0.25f, true, false, 0.75f}  // Plenty left.
                                           ));

TEST_F(SnowballTest, ChargingAShownBallPlaysTheBridgeSoundAtMostEveryThreeTenths) {
    Play();
    GiveSnow(player, 5.f);
    const int before = device().vibrations;
    // Ten charges in ten frames span about 0.17 s, inside one 0.3 s window, and take only 0.1 off
    // the ball, so its size never silences the sound. Vibrations are counted in place of sounds.
    for (int i = 0; i < 10; ++i) {
        player.DegSizeSnowBall(0.01f);
        engine.Step();
    }
    EXPECT_EQ(device().vibrations, before + 1) << "the bridge sound vibrates once per 0.3 s";
    GiveSnow(player, 0.5f);
    // Waits out the 0.3 s window, so only the ball's size can explain the silence that follows.
    RunSeconds(0.5f);
    player.DegSizeSnowBall(0.01f);
    EXPECT_EQ(device().vibrations, before + 1) << "a ball of 0.5 or less builds silently";
}

TEST_F(SnowballTest, BreakingSpraysAnEffectHidesTheBallAndMovesItBack) {
    Play();
    GiveSnow(player, 8.f);
    player.SnowBallBonce();
    // Read before the break, which resets the ball's scale and position. At scale 8 the centre
    // lies 0.5 * 8 = 4 above the ball's origin.
    const Vec3 centre = player.objSnowRotate->transform().position();
    player.SnowBallBreak();
    EXPECT_FALSE(SnowShown(player));
    EXPECT_EQ(player.objSnow->transform().localScale(), Vec3(0.f));
    EXPECT_EQ(player.objSnow->transform().localPosition(), Vec3(0.f, 0.f, 0.3f));
    EXPECT_FALSE(player._isBounce);
    EXPECT_FALSE(engine::Tweens::IsTweening(player.objSnowRotate->transform()));
    EXPECT_FALSE(player.objTrail->emitting);
    // CountAlive includes effects that were put away for reuse; CountInUse leaves them out. The
    // checks below rely on that difference.
    ASSERT_EQ(engine::SimplePool::CountAlive(fxSnowBreak), 1u);
    engine::GameObject* fx = engine::FindGameObject("fx_SnowBreak");
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(engine::math::NearlyEqual(fx->transform().position(), centre));
    EXPECT_EQ(fx->transform().localScale(), Vec3(6.f)) << "the effect is at most 6 times its size";

    RunSeconds(1.1f);
    EXPECT_EQ(engine::SimplePool::CountInUse(fxSnowBreak), 0u) << "the effect goes 1 s later";
    EXPECT_EQ(engine::SimplePool::CountAlive(fxSnowBreak), 1u) << "put away for the next break";

    player.SnowBallBreak();
    EXPECT_EQ(engine::SimplePool::CountInUse(fxSnowBreak), 0u) << "a hidden ball cannot break";

    GiveSnow(player, 3.f);
    player.SnowBallBonce();
    player.SnowBallBreak();
    EXPECT_EQ(engine::SimplePool::CountInUse(fxSnowBreak), 1u);
    EXPECT_EQ(engine::SimplePool::CountAlive(fxSnowBreak), 1u) << "the next break reuses the effect";
}

TEST_F(SnowballTest, RollingSpinsTheBallAboutItsXAxisOncePerSecondUntilPaused) {
    GiveSnow(player, 2.f);
    player.SnowBallBonce();
    RunSeconds(0.25f);
    const Vec3 spin = player.objSnowRotate->transform().localEulerAngles();
    // One turn a second is 6 degrees a frame, and 0.25 s is 15 frames.
    EXPECT_NEAR(spin.x, 90.f, 2.f);
    // Takes the total to 1.25 s, past a full turn, so a roll that did not repeat would have ended.
    RunSeconds(1.f);
    EXPECT_TRUE(engine::Tweens::IsTweening(player.objSnowRotate->transform())) << "it loops for ever";
    player.SnowballPause();
    EXPECT_FALSE(player._isBounce);
    const engine::Quat held = player.objSnowRotate->transform().localRotation();
    // A ball still rolling would turn about 108 degrees in this time.
    RunSeconds(0.3f);
    EXPECT_LT(engine::math::Angle(held, player.objSnowRotate->transform().localRotation()), 1e-3f);
}

TEST_F(SnowballTest, TheBallKeepsItsDistanceByItsSize) {
    player.objSnow->SetActive(true);
    struct Case {
        float scale, z;
    };
    // Between scales 1 and 10 the distance rises evenly from 0.35 to 0.65, so the midpoint 5.5
    // gives 0.5. Below scale 1 it stays at 0.35.
    for (const Case c : {Case{0.5f, 0.35f}, Case{1.f, 0.35f}, Case{5.5f, 0.5f}, Case{10.f, 0.65f}}) {
        player.objSnow->transform().setLocalScale(Vec3(c.scale));
        engine.Step();
        EXPECT_NEAR(player.objSnow->transform().localPosition().z, c.z, 1e-5f) << "scale " << c.scale;
    }
}

TEST_F(SnowballTest, SnowSpraysOnlyFromABigRollingBall) {
    struct Case {
        float scale;
        bool rolling;
        bool sprays;
    };
    // Size and rolling are both needed: each of the first two cases lacks one of them.
    for (const Case c : {Case{2.f, true, false}, Case{3.f, false, false}, Case{3.f, true, true}}) {
        GiveSnow(player, c.scale);
        if (c.rolling)
            player.SnowBallBonce();
        else
            player.SnowballPause();
        RunSeconds(0.5f);
        const std::size_t alive = engine::SimplePool::CountInUse(snowBit);
        EXPECT_EQ(alive > 0, c.sprays) << "scale " << c.scale << (c.rolling ? " rolling" : " still");
        if (c.sprays) {
            EXPECT_GE(alive, 2u) << "a burst is two bits or more";
        }
        // Stops new bits, so that the wait below empties the pool's in-use count before the next
        // case.
        player.SnowballPause();
        RunSeconds(1.5f);  // Every bit goes a second after it came.
        ASSERT_EQ(engine::SimplePool::CountInUse(snowBit), 0u);
    }
}

TEST_F(SnowballTest, ARollingBallSpraysFromBitsPutAwayAndShownAgain) {
    // Bits last a second: once the first second's bits have been made, the spray reuses them and the
    // run makes no new objects (every object made takes the next instance id).
    GiveSnow(player, 4.f);
    player.SnowBallBonce();
    // Longer than a bit's life of one second, so the pool has reached its working size before it
    // is measured.
    RunSeconds(1.5f);
    const std::size_t made = engine::SimplePool::CountAlive(snowBit);
    ASSERT_GT(made, 0u);
    const std::uint64_t idBefore = engine::Object().instanceId();
    RunSeconds(6.f);
    EXPECT_GT(engine::SimplePool::CountInUse(snowBit), 0u) << "still spraying";
    EXPECT_LE(engine::SimplePool::CountAlive(snowBit), made + 4);
    // The temporary object made for this reading takes an id too, so the difference is at least 1
    // even when the pool makes nothing.
    EXPECT_LT(engine::Object().instanceId() - idBefore, 20u) << "the pool stopped recycling";
}

TEST_F(SnowballTest, SprayedBitsStayOnTheUpperHalfOfTheSpraySphere) {
    GiveSnow(player, 4.f);
    player.SnowBallBonce();
    RunSeconds(1.f);
    auto& spray = *player.objSnow->GetComponent<SnowHitManager>();
    // The joystick is untouched, so the player stands still and older bits can be measured against
    // the sphere's present centre. At scale 4 its radius is (1 - 0.5) * 4 = 2.
    const Vec3 root = spray.transRoot->transform().position();
    const float radius = engine::math::Distance(spray.transNeo->transform().position(), root);
    int seen = 0;
    for (engine::GameObject* g : scene().GetRootGameObjects()) {
        if (g->name() != "SnowBit") continue;
        ++seen;
        const Vec3 p = g->transform().position();
        EXPECT_GE(p.y, root.y - 1e-4f);
        EXPECT_NEAR(engine::math::Distance(p, root), radius, 0.05f);
        const float s = g->transform().localScale().x;
        EXPECT_GE(s, 0.7f);
        EXPECT_LE(s, 1.25f);
    }
    // Without this the test would pass when no bit was found to check.
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace snowbridge::testing
