/*
 * Checks how the player turns input into heading, movement, stage and snow, and what overrides
 * that: walls, the edge of the ground, hits, boosters, bridges, rides and blocked control. Most
 * tests set the joystick or a field directly, run one or more frames and compare the position with
 * speed times time at 60 frames a second. The heading is kept in _moveRotate and shown by the
 * body's local yaw, while the racer's own transform carries the position. Play has to be on and
 * control free for the player to move at all, which the shared fixture arranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridges/Bridge_IceLand.h"
#include "engine/core/Scene.h"
#include "engine/sequence/Scheduler.h"
#include "level/Bridge.h"
#include "progress/SkinRegister.h"
#include "racers/RacerFixture.h"

namespace snowbridge::testing {
namespace {

using engine::Vec3;

class PlayerTest : public RacerWorld {
  protected:
    PlayerTest() {
        // The islands cover z 0 to 20 and 30 to 50. The gap between them gives the ground probes
        // an edge to stop at.
        Island("Start", 0.f, 20.f);
        Island("Second", 30.f, 20.f);
        engine.Step();
        Play();
    }
    void RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f) && !done(); ++i) engine.Step();
    }
    float Yaw() const { return player.transRotate->transform().localEulerAngles().y; }
    Vec3 Position() const { return player.transform().position(); }

    // Made before the islands, since members come first, but its first frame runs only once they
    // exist. From z 5 it has 15 units to the edge.
    PlayerController& player = MakeRacer<PlayerController>("Player", {0.f, 0.f, 5.f});
};

TEST_F(PlayerTest, StartsStandingWithoutSnowOnTheFirstIslandUnderItsSavedName) {
    // The name is stored after `player` has had its first frame and before `other` gets one, so
    // the first keeps the default and only the second shows "Mira".
    engine::PlayerPrefs::SetString("player_name", "Mira");
    PlayerController& other = MakeRacer<PlayerController>("Other", {3.f, 0.f, 5.f});
    // Snow given before the first frame must be gone after it, which shows that starting up hides
    // the ball.
    GiveSnow(other, 3.f);
    engine.Step();
    EXPECT_EQ(other.txtName->text, "Mira");
    EXPECT_EQ(other.curStage, 0);
    EXPECT_EQ(other._mainIsland.get(), map->listIsland[0].get());
    EXPECT_EQ(other._stage, CharacterStage::Idle);
    EXPECT_FALSE(SnowShown(other));
    EXPECT_EQ(other._curSpeed, other.speed);
    EXPECT_EQ(player.txtName->text, "Player") << "the default name";
}

// The heading a joystick push gives on a bridge, where the racer faces only forward or back.
struct Snap {
    Vec3 push;  // (h, v) in x and y.
    float heading;
};

class BridgeHeadingTest : public PlayerTest, public ::testing::WithParamInterface<Snap> {};

TEST_P(BridgeHeadingTest, SnapsToForwardOrBack) {
    const Snap s = GetParam();
    player._isInBridge = true;
    joystick->SetInput({s.push.x, s.push.y});
    engine.Step();
    // On a bridge the heading jumps to its target within one frame; the gradual turn used
    // elsewhere would still be on its way.
    EXPECT_EQ(player._moveRotate, s.heading);
    // Comparing cosines makes yaws such as 0 and 360 count as equal, whichever of them the
    // transform reports.
    EXPECT_NEAR(std::cos(glm::radians(Yaw())), std::cos(glm::radians(s.heading)), 1e-4f);
    EXPECT_EQ(player.iceMoveId, s.heading == 0.f ? 0 : 180);
}

// Only a push strictly within 90 degrees of forward counts as forward. {-1, 0.02} points to about
// -88.9 degrees and still goes forward, while exactly -90 goes back.
INSTANTIATE_TEST_SUITE_P(Pushes, BridgeHeadingTest,
                         ::testing::Values(Snap{{0.f, 1.f, 0.f}, 0.f},      // Up.
                                           Snap{{1.f, 0.f, 0.f}, 180.f},    // Exactly 90: back.
                                           Snap{{1.f, 1.f, 0.f}, 0.f},      // 45.
                                           Snap{{-1.f, 0.f, 0.f}, 180.f},   // Exactly -90: back.
                                           Snap{{-1.f, 0.02f, 0.f}, 0.f},   // Just inside -90.
                                           Snap{{0.1f, -1.f, 0.f}, 180.f},  // Down.
                                           Snap{{0.f, 0.f, 0.f}, 0.f}));    // At rest.

TEST_F(PlayerTest, OnABridgeTheRacerWalksAlongTheCourseWhicheverWayThePushLeans) {
    player._isInBridge = true;
    joystick->SetInput({0.6f, -0.8f});
    const Vec3 before = Position();
    engine.Step();
    const Vec3 moved = Position() - before;
    EXPECT_NEAR(moved.x, 0.f, 1e-6f);
    // The push leans about 143 degrees from forward, so it snaps to straight back. The step is the
    // full speed / 60 and not the 0.8 of it that the push has along z.
    EXPECT_NEAR(moved.z, -player.speed / 60.f, 1e-5f);
    EXPECT_FLOAT_EQ(player._timeRun, 0.f) << "running on a bridge grows no snow";
}

TEST_F(PlayerTest, OffABridgeASuddenReversalTurnsFifteenPercentOfTheWayAlongTheShorterArc) {
    joystick->SetInput({0.f, -1.f});
    engine.Step();
    // The first frame turns 0.15 of 180, which is 27. The next turns 0.15 of the remaining 153 and
    // reaches 49.95, so the turn slows down as it nears the target.
    EXPECT_NEAR(player._moveRotate, 27.f, 1e-4f);
    engine.Step();
    EXPECT_NEAR(player._moveRotate, 27.f + 0.15f * 153.f, 1e-3f);

    PlayerController& left = player;
    left._moveRotate = 0.f;
    joystick->SetInput({-1.f, 0.f});
    engine.Step();
    // The target -90 could also be read as 270, and going that way would give +40.5 instead.
    EXPECT_NEAR(left._moveRotate, -13.5f, 1e-4f) << "towards -90 the short way";
    left._moveRotate = 170.f;
    joystick->SetInput({-0.001f, -1.f});  // Target just past -180, that is 20 degrees on.
    engine.Step();
    EXPECT_GT(left._moveRotate, 170.f);
}

TEST_F(PlayerTest, FingerHeldWithTheStickAtRestTurnsToForwardButGoesNowhere) {
    player._moveRotate = 40.f;
    input().MouseDown({200, 200});
    const Vec3 before = Position();
    engine.Step();
    // A stick at rest aims for heading 0, so 40 loses 15 percent and becomes 34. The held finger
    // alone is what puts the racer in Run0.
    EXPECT_NEAR(player._moveRotate, 34.f, 1e-4f);
    EXPECT_EQ(Position(), before);
    EXPECT_FLOAT_EQ(player._timeRun, 0.f);
    EXPECT_EQ(player._stage, CharacterStage::Run0);
    engine.Step();
    EXPECT_EQ(AnimStage(player), 1);
}

TEST_F(PlayerTest, ThePointerSteersThroughTheJoystickAndLettingGoStandsTheRacerUp) {
    // The press and the drag fall into separate frames, so the joystick has seen the finger go
    // down before it moves.
    input().MouseDown({200, 200});
    engine.Step();
    input().MouseMove({200, 300});  // Full push up.
    const Vec3 before = Position();
    RunSeconds(1.f);
    EXPECT_NEAR(Position().z - before.z, player.speed, 1e-3f);
    EXPECT_EQ(player._stage, CharacterStage::Run1);
    EXPECT_TRUE(SnowShown(player));

    // Letting go must end both the movement and the rolling within one frame; the animator is read
    // after one more.
    input().MouseUp({200, 300});
    engine.Step();
    EXPECT_EQ(player._stage, CharacterStage::Idle);
    EXPECT_FALSE(player._isBounce) << "the ball stops rolling";
    const Vec3 stopped = Position();
    engine.Step();
    EXPECT_EQ(Position(), stopped);
    EXPECT_EQ(AnimStage(player), 0);
    EXPECT_TRUE(player.anim->IsInState("Idle"));
}

TEST_F(PlayerTest, GroundProbesStopTheRacerAtTheIslandEdge) {
    joystick->SetInput({0.f, 1.f});
    RunSeconds(4.f);  // 20 units of running on an island that ends 15 units ahead.
    const float z = Position().z;
    EXPECT_LE(z, 20.f);
    // A step is only taken when there is ground to land on, so the racer halts with less than one
    // step, speed / 60, left before z 20.
    EXPECT_GT(z, 20.f - player.speed / 60.f - 1e-4f) << "it stops within one step of the edge";
    RunSeconds(0.5f);
    EXPECT_EQ(Position().z, z);
    EXPECT_TRUE(player.isCanMove) << "where it stands there is ground";
}

TEST_F(PlayerTest, TheBoosterGoesFartherOnTheSameGroundRule) {
    player.isBooster = true;
    joystick->SetInput({1.f, 0.f});
    const Vec3 before = Position();
    engine.Step();
    // The factor of 1.5 applies to the distance and to _timeRun alike, so one frame counts as
    // 0.025 s of running.
    EXPECT_NEAR(Position().x - before.x, 1.5f * player.speed / 60.f, 1e-5f);
    EXPECT_NEAR(player._timeRun, 1.5f / 60.f, 1e-6f) << "and grows the ball 1.5 times as fast";
    EXPECT_EQ(player._stage, CharacterStage::Slide);
    EXPECT_TRUE(player.charEvent->OLeft->activeSelf());
}

struct Wall {
    const char* tag;
    Vec3 push;
    Vec3 direction;  // What is left of the unit push.
};

class WallTest : public PlayerTest, public ::testing::WithParamInterface<Wall> {};

TEST_P(WallTest, InsideAWallVolumeTheBlockedComponentIsDroppedAndNotMadeUpFor) {
    const Wall w = GetParam();
    // Large enough around the player that it stays inside during the few frames of the test, so
    // the wall flag cannot drop by itself.
    engine::GameObject& wall = Volume(w.tag, Position() + Vec3(0.f, 1.f, 0.f), Vec3(4.f, 2.f, 4.f));
    engine.RunFrames(2);
    joystick->SetInput({w.push.x, w.push.z});
    const Vec3 before = Position();
    engine.Step();
    // Dividing by one frame's travel makes a full step 1, so the result can be compared with the
    // direction in the row.
    const Vec3 moved = (Position() - before) / (player.speed / 60.f);
    // A diagonal push into "WU" keeps its x part of about 0.707. Scaling that back up to 1 would
    // let the racer slide along a wall faster than its push allows.
    EXPECT_NEAR(moved.x, w.direction.x, 1e-4f);
    EXPECT_NEAR(moved.z, w.direction.z, 1e-4f);

    // Leaving the volume frees that way again.
    wall.transform().setPosition(Vec3(0.f, -50.f, 0.f));
    engine.RunFrames(2);
    const Vec3 free0 = Position();
    engine.Step();
    const Vec3 free = (Position() - free0) / (player.speed / 60.f);
    EXPECT_NEAR(glm::length(free), 1.f, 1e-3f);
}

const float kDiag = std::sqrt(0.5f);
// The last row pushes away from the wall: "WU" blocks only forward, so moving back keeps both
// components.
INSTANTIATE_TEST_SUITE_P(Walls, WallTest,
                         ::testing::Values(Wall{"WU", {1.f, 0.f, 1.f}, {kDiag, 0.f, 0.f}},
                                           Wall{"WD", {1.f, 0.f, -1.f}, {kDiag, 0.f, 0.f}},
                                           Wall{"WL", {-1.f, 0.f, 1.f}, {0.f, 0.f, kDiag}},
                                           Wall{"WR", {1.f, 0.f, 1.f}, {0.f, 0.f, kDiag}},
                                           Wall{"WU", {1.f, 0.f, -1.f}, {kDiag, 0.f, -kDiag}}));

TEST_F(PlayerTest, AWallFlagFollowsTheVolumeInAndOut) {
    // The volume covers z 7 to 9 while the player stands at 5, so it begins outside. The flag is
    // then raised by moving the player in and cleared by moving the wall away.
    engine::GameObject& wall = Volume("WU", Position() + Vec3(0.f, 1.f, 3.f), Vec3(4.f, 2.f, 2.f));
    engine.RunFrames(2);
    EXPECT_FALSE(player._onU);
    player.transform().setPosition(Position() + Vec3(0.f, 0.f, 3.f));
    engine.RunFrames(2);
    EXPECT_TRUE(player._onU);
    wall.transform().setPosition(Vec3(0.f, 1.f, -30.f));
    engine.RunFrames(2);
    EXPECT_FALSE(player._onU);
}

TEST_F(PlayerTest, BoosterTwiceRaisesTwiceAndTheFirstEndTurnsItOff) {
    player.SetBuff();
    EXPECT_TRUE(player.isBooster);
    EXPECT_NEAR(player.transRotate->transform().localPosition().y, 0.2f, 1e-6f);
    RunSeconds(5.f);
    // The second booster starts at 5 s and raises the body by another 0.2.
    player.Buff(true);
    EXPECT_NEAR(player.transRotate->transform().localPosition().y, 0.4f, 1e-6f);
    // Brings the time to 14.9 s, then 15.1 s. The first booster ends in between and clears
    // isBooster, although the second would run until 20 s.
    RunSeconds(9.9f);
    EXPECT_TRUE(player.isBooster);
    RunSeconds(0.2f);
    EXPECT_FALSE(player.isBooster) << "the first booster ends at 15 s";
    EXPECT_NEAR(player.transRotate->transform().localPosition().y, 0.2f, 1e-5f);
    EXPECT_FALSE(player.charEvent->ORight->activeSelf());
    RunSeconds(5.f);
    EXPECT_FALSE(player.isBooster);
    // Each booster takes back its own 0.2 when it ends, so the body reaches 0 only after both are
    // over.
    EXPECT_NEAR(player.transRotate->transform().localPosition().y, 0.f, 1e-5f);
    player.Buff(false);
    EXPECT_FALSE(player.isBooster) << "a failed reward grants nothing";
}

TEST_F(PlayerTest, TheBoosterRunsOnTheGameControllerAndOutlivesTheRacer) {
    player.SetBuff();
    // Counted after the booster has started, so one fewer at the end means that exactly this
    // coroutine has finished. Had it belonged to the racer, it would not have outlived it.
    const std::size_t running = engine.scheduler().runningCount();
    engine::Destroy(player.gameObject());
    // Longer than the booster's 15 s, so its final step runs without a racer. `player` is a plain
    // reference and must not be used from here on.
    RunSeconds(16.f);  // The booster finds its racer gone and ends quietly.
    EXPECT_EQ(engine.scheduler().runningCount(), running - 1);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

TEST_F(PlayerTest, BoosterEffectsShowByTheBallsSize) {
    struct Case {
        bool booster;
        float scale;
        bool global, local;
    };
    // The switch from the global to the local effect lies between scales 3 and 4.5. A hidden ball,
    // written as scale 0, counts as small, and without the booster neither effect shows.
    for (const Case c : {Case{false, 5.f, false, false}, Case{true, 3.f, true, false},
                         Case{true, 4.5f, false, true}, Case{true, 0.f, true, false}}) {
        player.isBooster = c.booster;
        if (c.scale > 0.f)
            GiveSnow(player, c.scale);
        else
            player.objSnow->SetActive(false);
        engine.Step();
        EXPECT_EQ(player.fx_Booster_Global->activeSelf(), c.global) << c.booster << " " << c.scale;
        EXPECT_EQ(player.fx_Booster_Local->activeSelf(), c.local) << c.booster << " " << c.scale;
    }
}

TEST_F(PlayerTest, AHitKnocksTheRacerDownForTwoSeconds) {
    GiveSnow(player, 4.f);
    // Gives the body a tilt of 20 and a heading of 75, so that the end of the test can tell which
    // of the two is reset.
    player.transRotate->transform().setLocalEulerAngles({20.f, 75.f, 0.f});
    player.GetHit(player.transform(), true);
    EXPECT_EQ(player._stage, CharacterStage::Die);
    EXPECT_FALSE(SnowShown(player));
    EXPECT_EQ(player.transRotate->transform().localPosition(), Vec3(0.f, 0.3f, 0.f));
    EXPECT_EQ(device().vibrations, 1);

    joystick->SetInput({0.f, 1.f});
    const Vec3 before = Position();
    RunSeconds(1.9f);
    EXPECT_EQ(player._stage, CharacterStage::Die);
    EXPECT_EQ(Position(), before) << "a racer that is down does not move";
    // Comes 1.9 s into the fall. The racer is up again at 2.05 s, so an ignored hit does not start
    // the two seconds anew.
    player.GetHit(player.transform(), true);
    EXPECT_EQ(device().vibrations, 1) << "a second hit while down is ignored";

    // Without this the racer would get up running instead of standing idle.
    joystick->ClearInput();
    RunSeconds(0.15f);
    EXPECT_EQ(player._stage, CharacterStage::Idle);
    EXPECT_EQ(player.transRotate->transform().localPosition(), Vec3(0.f));
    const Vec3 e = player.transRotate->transform().localEulerAngles();
    EXPECT_NEAR(e.y, 75.f, 1e-3f) << "the heading stays";
    // Folds the angle into -180 to 180, because a tilt just under zero may read as 359.9999; that
    // becomes -0.0001 and passes.
    EXPECT_NEAR(std::fmod(e.x + 180.f, 360.f) - 180.f, 0.f, 1e-3f) << "the tilt goes";
}

TEST_F(PlayerTest, AHitDuringARideOrWithoutThePlayerIsQuiet) {
    // First the hit is refused outright, then it lands with the sound flag off: the racer goes
    // down, but the device does not vibrate.
    player.isCanHit = false;
    player.GetHit(player.transform(), true);
    EXPECT_NE(player._stage, CharacterStage::Die);
    player.isCanHit = true;
    player.GetHit(player.transform(), false);
    EXPECT_EQ(player._stage, CharacterStage::Die);
    EXPECT_EQ(device().vibrations, 0);
}

TEST_F(PlayerTest, NothingMovesWhilePlayIsOffOrControlIsBlocked) {
    joystick->SetInput({0.f, 1.f});
    const Vec3 before = Position();
    game->isGamePlaying = false;
    // Play is off while control is free, and in the second half play is on while control is
    // blocked, so either flag alone is enough to hold the racer.
    RunSeconds(0.5f);
    player.isBlockControl = true;
    game->isGamePlaying = true;
    RunSeconds(0.5f);
    EXPECT_EQ(Position(), before);
    EXPECT_FLOAT_EQ(player._timeRun, 0.f);
}

// A bridge of a kind registered for the player's lane on stage 0.
class IceBridgeTest : public PlayerTest {
  protected:
    // The player stands on built ice from z 20 to 26, past the island's end.
    void Lane(BridgeType type) {
        // The bridge under the player is found through the connectors by stage and racer id, not
        // by touching it, so it is entered as stage 0 for id 0. The ice is a separate piece of
        // ground.
        engine::GameObject& g = scene().CreateGameObject("Bridge");
        auto& bridge = g.AddComponent<Bridge>();
        bridge.type = type;
        bridge.idCharacter = 0;
        connectors->connectorStage.resize(1);
        connectors->connectorStage[0].listConnector = {engine::Ref<Bridge>(bridge)};
        Ground("Ice", 20.f, 6.f, 2.f, content::kLayerLand);
        player.transform().setPosition({0.f, 0.f, 22.f});
        // Set by hand, since no trigger volume is crossed here. Each test then sets the matching
        // ice or lava stage itself.
        player._isInBridge = true;
    }
};

TEST_F(IceBridgeTest, ReleasingOnASelfRunningIceBridgeTurnsBackAndSlidesBack) {
    Lane(BridgeType::Ice_Auto);
    player._stage = CharacterStage::Ice_Move_Auto;
    const Vec3 before = Position();
    RunSeconds(0.5f);
    EXPECT_NEAR(player.transRotate->transform().forward().z, -1.f, 1e-4f);
    // At 1.25 times the speed of 5, half a second covers about 3.1 units. The racer slides from 22
    // back onto the island, which ends at 20, so ground never runs out.
    EXPECT_LT(Position().z, before.z - 2.f) << "the slide carries it backwards at 1.25 times its speed";
    EXPECT_EQ(player._stage, CharacterStage::Ice_Move_Auto) << "the ice stage stays while released";
}

TEST_F(IceBridgeTest, ReleasingOnAPlainIceBridgeKeepsSlidingTheWayItFaces) {
    Lane(BridgeType::Ice);
    player._stage = CharacterStage::Ice_Move;
    const Vec3 before = Position();
    RunSeconds(0.5f);
    // The slide takes the racer from 22 to about 25.1, still short of the end of the ice at 26.
    EXPECT_NEAR(Position().z - before.z, 0.5f * 1.25f * player.speed, 0.1f);
    EXPECT_EQ(player._stage, CharacterStage::Ice_Move);
}

TEST_F(IceBridgeTest, TheSlideStopsWhereTheBuiltIceEnds) {
    Lane(BridgeType::Ice);
    player._stage = CharacterStage::Ice_Move;
    // Two seconds would carry it 12.5 units, but only 4 units of ice lie ahead. One frame of
    // sliding is about 0.1, which sets the narrow range checked below.
    RunSeconds(2.f);
    const float z = Position().z;
    EXPECT_LE(z, 26.f);
    EXPECT_GT(z, 25.8f);
    RunSeconds(0.5f);
    EXPECT_EQ(Position().z, z) << "it stays at the end of the ice";
}

TEST_F(IceBridgeTest, OnASelfRunningIceBridgeTheHeldStickOnlyPicksTheAnimation) {
    Lane(BridgeType::Ice_Auto);
    player._stage = CharacterStage::Ice_Move_Auto;
    struct Case {
        engine::Vec2 push;
        float timeRun;
        int expected;
    };
    // The stage stays the same in all four cases, so the animator has to be updated from the push
    // and the run time even without a change of stage. Pushing back gives 7 whatever the time.
    for (const Case c : {Case{{0.f, -1.f}, 0.f, 7}, Case{{0.f, 1.f}, 0.2f, 1}, Case{{0.f, 1.f}, 3.f, 2},
                         Case{{0.f, 1.f}, 6.f, 3}}) {
        player._timeRun = c.timeRun;
        joystick->SetInput(c.push);
        engine.Step();
        EXPECT_EQ(AnimStage(player), c.expected) << c.push.y << " " << c.timeRun;
        EXPECT_EQ(player._stage, CharacterStage::Ice_Move_Auto);
    }
}

TEST_F(IceBridgeTest, OnLavaTheCharacterRidesOnTopOfTheBall) {
    Lane(BridgeType::Lava);
    GiveSnow(player, 3.f);
    player.SnowBallBonce();
    player._stage = CharacterStage::Lava_Move;
    joystick->SetInput({0.f, 1.f});
    // The first frame picks the walking animation. The model's position is compared only after a
    // second one, when it has to be sitting on the top of the ball.
    engine.Step();
    EXPECT_EQ(AnimStage(player), 1);
    EXPECT_EQ(player._stage, CharacterStage::Lava_Move);
    engine.Step();
    EXPECT_TRUE(engine::math::NearlyEqual(player.anim->transform().position(),
                                          player.transSnowTop->transform().position(), 1e-4f));
    joystick->ClearInput();
    engine.Step();
    EXPECT_EQ(AnimStage(player), 0);
    EXPECT_FALSE(player._isBounce) << "the ball stops spinning while the finger is up";
    EXPECT_EQ(player._stage, CharacterStage::Lava_Move);

    // Leaving the bridge is enough to put the model back, even though the stage is still
    // Lava_Move.
    player._isInBridge = false;
    engine.Step();
    EXPECT_EQ(player.anim->transform().localPosition(), Vec3(0.f))
        << "off the bridge the model is back in place";
}

TEST_F(PlayerTest, TurningBetweenForwardAndAnyOtherHeadingPicksANewSlideVariant) {
    std::vector<float> seen;
    for (engine::Vec2 push : {engine::Vec2{0.f, 1.f}, engine::Vec2{1.f, 0.f}, engine::Vec2{1.f, 0.f}}) {
        // No variant has the value -1, so finding it afterwards means that none was picked. The
        // third push repeats the second and keeps the heading, hence no new pick.
        player.anim->SetFloat("slide_stage", -1.f);
        player._isInBridge = true;
        joystick->SetInput(push);
        engine.Step();
        seen.push_back(player.anim->GetFloat("slide_stage"));
    }
    for (float v : {seen[0], seen[1]}) EXPECT_TRUE(v == 0.f || v == 0.5f || v == 1.f) << v;
    EXPECT_EQ(seen[2], -1.f) << "the same heading class draws nothing";
}

// Two skins whose models can be told apart by name.
class SkinTest : public PlayerTest {
  protected:
    SkinTest() {
        auto reg = std::make_shared<SkinRegister>();
        // Skin 2 sits at index 1 of the list, so it can only be found by its id and not by its
        // position.
        for (int i : {0, 2}) {
            const std::string name = "SkinModel_" + std::to_string(i);
            reg->listSkin.push_back(
                {static_cast<PlayerSkin>(i), "",
                 engine::Template::Make(name, [](engine::GameObject& g) { BuildModel(g); })});
        }
        data->skinRegister = reg;
    }
};

TEST_F(SkinTest, WearingASkinSwapsTheModelAndRecordsIt) {
    engine::Ref<engine::GameObject> oldModel(player.anim->gameObject());
    player.WearSkin(2);
    // Checked without a frame in between: the swap must not leave two models under the body.
    EXPECT_FALSE(oldModel) << "the old model goes at once";
    ASSERT_TRUE(player.anim);
    EXPECT_EQ(player.anim->gameObject().name(), "SkinModel_2");
    EXPECT_EQ(player.anim->transform().parent(), &player.transRotate->transform());
    // The new model brings its own event receiver, which must point to this player or its
    // animation events would go nowhere.
    EXPECT_EQ(player.charEvent->main.get(), &player);
    EXPECT_EQ(data->playerData.skinUsed, PlayerSkin::Skin_2);
    EXPECT_TRUE(data->playerData.CheckSkinCollected(PlayerSkin::Skin_2));
    EXPECT_NE(engine::PlayerPrefs::GetString("PlayerData").find("\"skinUsed\":2"), std::string::npos);

    // The booster parts and the animation go to the new model.
    player.SetBuff();
    // These go through the player's own references, so they fail if one still points to the
    // destroyed model.
    EXPECT_TRUE(player.charEvent->OLeft->activeSelf());
    player._stage = CharacterStage::Die;
    engine.Step();
    EXPECT_EQ(AnimStage(player), 5);
}

TEST_F(SkinTest, AnUnknownSkinChangesNothing) {
    engine::Ref<engine::GameObject> oldModel(player.anim->gameObject());
    // A full copy of the saved data, so that any field changed by the refused skin shows up.
    const PlayerData before = data->playerData;
    player.WearSkin(5);
    EXPECT_TRUE(oldModel);
    EXPECT_EQ(player.anim->gameObject().name(), "Model");
    EXPECT_EQ(data->playerData, before);
}

TEST_F(PlayerTest, AnIceSlideVolumeHandsTheRacerToItsRide) {
    engine::GameObject& volume = Volume("IceBridge", Position() + Vec3(0.f, 1.f, 2.f), Vec3(4.f, 2.f, 1.f));
    auto& ride = volume.AddComponent<Bridge_IceLand>();
    ride.stepNext = 1;
    // Six points one unit apart give the ride its path, and stepNext is the stage the player is
    // moved to when it begins.
    for (int i = 0; i < 6; ++i)
        ride.listPosRay.emplace_back(
            Child(volume, "P" + std::to_string(i), {0.f, 0.f, 2.f + static_cast<float>(i)}));
    joystick->SetInput({0.f, 1.f});
    RunUntil([&] { return player.isBlockControl; }, 1.f);
    EXPECT_TRUE(player.isBlockControl);
    EXPECT_EQ(player.curStage, 1);
    EXPECT_FALSE(player.isCanHit);
    // Stops waiting after 5 s whether or not the ride is over, so the flag is checked once more
    // below.
    RunUntil([&] { return !player.isBlockControl; }, 5.f);
    EXPECT_FALSE(player.isBlockControl) << "the ride hands control back";
}

TEST_F(PlayerTest, ABoosterPickupWithoutAReadyRewardStays) {
    engine::GameObject& holder = scene().CreateGameObject("BoosterHolder");
    // Placed right on the player, so the contact is certain and a remaining pickup means that it
    // was refused.
    holder.transform().setPosition(Position());
    engine::GameObject& pickup = Child(holder, "Booster");
    pickup.setTag("Booster");
    pickup.AddComponent<engine::SphereCollider>().isTrigger = true;
    engine.RunFrames(3);
    EXPECT_TRUE(holder.activeSelf());
    // Checked in addition to being active, because an object may be marked for destruction while
    // it still exists.
    EXPECT_FALSE(holder.isDestroying());
    EXPECT_FALSE(player.isBooster);
}

TEST_F(PlayerTest, AnAdvertisementGateIsUsedUpOnPassing) {
    engine::GameObject& gate = Volume("ADS", Position(), Vec3(2.f));
    // Destruction empties this reference, whereas `gate` would dangle.
    engine::Ref<engine::GameObject> gateRef(gate);
    engine.RunFrames(3);
    EXPECT_FALSE(gateRef) << "the gate is destroyed";
}

TEST_F(PlayerTest, SetStageMovesTheIslandOnlyForAnIslandThatExists) {
    player.SetStage(1);
    EXPECT_EQ(player.curStage, 1);
    EXPECT_EQ(player._mainIsland.get(), map->listIsland[1].get());
    // There are only two islands. The number is taken over as it is, while _mainIsland keeps the
    // last island that exists and so does not become empty.
    player.SetStage(5);
    EXPECT_EQ(player.curStage, 5);
    EXPECT_EQ(player._mainIsland.get(), map->listIsland[1].get());
}

}  // namespace
}  // namespace snowbridge::testing
