/*
 * Plays the end of a course, from the finish trigger to the gold. The player walks to the kick
 * spot while its ball grows, kicks it, and the ball rolls through the score zones and shrinks
 * until it gives out; the last zone's number times a hundred is then paid once. Some tests start
 * the payout coroutine directly and set ScoreWin::score themselves, others run the whole sequence.
 * That score is static and shared by the zones and the payout, so a test that depends on it sets
 * it or plays through the zones first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/util/SimplePool.h"
#include "racers/RacerFixture.h"

namespace snowbridge::testing {
namespace {

using engine::Vec3;

// A start island and an end island with a kick spot at z 40, the run 41, 42, then straight on to 80,
// and score zones 1 to 10 every 6 units from z 44.
class FinishTest : public RacerWorld {
  protected:
    FinishTest() {
        Island("Start", 0.f, 20.f);
        IsLandManager& end = Island("End", 30.f, 60.f);
        kickSpot = Child(end.gameObject(), "KickSpot", {0.f, 0.f, 40.f});
        // The kick spot goes into listPos and the run into listPathEndgame, where the order of the
        // points is the order in which the ball passes them.
        end.listPos.emplace_back(kickSpot);
        for (float z : {41.f, 42.f, 60.f, 80.f})
            end.listPathEndgame.emplace_back(Child(end.gameObject(), "Run", {0.f, 0.f, z}));
        end.FireworkEnd = Child(end.gameObject(), "FireworkEnd", {0.f, 6.f, 70.f});
        // Starts switched off, so that finding it active later shows that the payout turned it on.
        end.FireworkEnd->SetActive(false);
        endIsland = end;
        for (int i = 1; i <= 10; ++i) {
            // Zone i is centred on z 44 + 6 * (i - 1) and is 1 unit deep: zone 3 lies at 56, zone
            // 4 at 62 and zone 10 at 98.
            engine::GameObject& zone =
                Volume("Untagged", {0.f, 1.f, 44.f + 6.f * static_cast<float>(i - 1)}, {10.f, 2.f, 1.f});
            zone.AddComponent<ScoreWin>().curScore = i;
        }
        engine::GameObject& cam = scene().CreateGameObject("MainCamera");
        cam.setTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        camera = cam;
        // A silent clip is enough, since the tests only count how often the name "win" was played.
        SoundController::ins->win.Clip = engine::AudioClip::Make("win", std::vector<float>(441, 0.f));
        engine.Step();
        Play();
    }

    int Gold() const { return data->playerData.coinCollected; }
    // Runs frames until `done` or `seconds` of game time have gone; the time it took.
    float RunUntil(const std::function<bool()>& done, float seconds) {
        const float start = engine::Time::time();
        // The condition is tested before each frame, so one that already holds costs no time.
        // Running out of time is not reported, and callers check the result themselves.
        for (int i = 0; i < static_cast<int>(seconds * 60.f) && !done(); ++i) engine.Step();
        return engine::Time::time() - start;
    }

    engine::Ref<engine::GameObject> kickSpot;
    engine::Ref<IsLandManager> endIsland;
    engine::Ref<engine::GameObject> camera;
    // Stands at z 31, already over the end island, while its curStage is still 0; entering the
    // finish is what moves it on.
    PlayerController& player = MakeRacer<PlayerController>("Player", {0.f, 0.f, 31.f});
};

struct Payout {
    int score;
    float delay;
};

class PayoutTest : public FinishTest, public ::testing::WithParamInterface<Payout> {};

TEST_P(PayoutTest, PaysTheMultiplierTimesAHundredAfterTheFireworks) {
    const Payout p = GetParam();
    // The payout lights the end island's firework, so the player has to belong to that island
    // first.
    player.SetStage(1);
    GiveSnow(player, 1.2f);
    ScoreWin::score = p.score;
    player.StartCoroutine(player.ie_GetScoreSnow());
    // The coroutine runs up to its first wait as soon as it is started, so the sound and the
    // fireworks are there before any frame has passed.
    EXPECT_EQ(engine::Audio::Recorder().Count("win"), 1);
    EXPECT_EQ(endIsland->FireworkEnd->activeSelf(), p.score == 10);
    EXPECT_EQ(engine::SimplePool::CountAlive(fxFirework), p.score == 10 ? 0u : 2u);
    // Brackets the moment of payment: for a delay of 2.5 s the gold must still be missing at 2.45
    // s and be there at 2.55 s.
    RunSeconds(p.delay - 0.05f);
    EXPECT_EQ(Gold(), 0);
    RunSeconds(0.1f);
    EXPECT_EQ(Gold(), p.score * 100);
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerData")
                      .find("\"coinCollected\":" + std::to_string(p.score * 100)) != std::string::npos,
              true)
        << "the gold is saved at once";
}

INSTANTIATE_TEST_SUITE_P(Scores, PayoutTest,
                         ::testing::Values(Payout{10, 2.5f}, Payout{4, 1.f}, Payout{0, 1.f}));

TEST_F(FinishTest, SmallFireworksGoEitherSideOfTheBallAtItsHeightAndDepth) {
    GiveSnow(player, 1.f);
    ScoreWin::score = 3;
    player.StartCoroutine(player.ie_GetScoreSnow());
    const Vec3 ball = player.objSnow->transform().position();
    std::vector<float> xs;
    for (engine::GameObject* g : scene().GetRootGameObjects()) {
        if (g->name() != "fx_firework") continue;
        const Vec3 p = g->transform().position();
        xs.push_back(p.x);
        EXPECT_FLOAT_EQ(p.y, ball.y);
        EXPECT_FLOAT_EQ(p.z, ball.z);
        EXPECT_EQ(g->transform().localScale(), Vec3(6.f));
    }
    // The scene's order of root objects is not part of the rule, so the positions are sorted
    // before they are compared. The ball is at x 0, which makes the two sides -1 and 1.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-1.f, 1.f}));
}

TEST_F(FinishTest, ScoringShrinksTheBallEveryPhysicsStepDownToOneAndAHalf) {
    GiveSnow(player, 7.5f);
    player.StartCoroutine(player.ie_GetScoreSnow());
    const float took = RunUntil([&] { return Scale(player) <= 1.5f; }, 5.f);
    EXPECT_NEAR(took, 3.f, 0.05f) << "6 units of scale at speedSnowEnd 2";
    EXPECT_NEAR(Scale(player), 1.5f, 0.05f);
}

TEST_F(FinishTest, ThePlayersFinishWalksKicksRollsAndPaysTheFarthestZone) {
    player._timeRun = 2.f;
    player.ScaleBall();  // A ball of 3.
    joystick->SetInput({0.f, 1.f});
    // The volume is 1 unit deep around z 33, a short run ahead of the player's start at 31.
    Volume("EndGame", {0.f, 1.5f, 33.f}, {20.f, 3.f, 1.f});
    RunUntil([&] { return player._isEndGame; }, 2.f);
    ASSERT_TRUE(player._isEndGame);
    EXPECT_FALSE(game->isGamePlaying) << "play stops as the finish takes over";
    joystick->ClearInput();

    // Three seconds of walking to the kick spot, the ball growing all the way.
    const float scaleAtTrigger = Scale(player);
    RunSeconds(1.5f);
    EXPECT_EQ(player._stage, CharacterStage::Run0);
    // Together with the 1.5 s above this makes 3.05 s, just past the end of the walk.
    RunSeconds(1.55f);
    EXPECT_TRUE(
        engine::math::NearlyEqual(player.transform().position(), kickSpot->transform().position(), 1e-3f));
    // The ball gains one unit of scale a second, so three seconds of walking add 3.
    EXPECT_NEAR(Scale(player), scaleAtTrigger + 3.f, 0.1f);
    const float kicked = Scale(player);

    // The kick: the ball rolls down the run with the camera and shrinks from the second leg on.
    const float rolled = RunUntil([&] { return Gold() > 0; }, 12.f);
    EXPECT_GT(rolled, 1.f);
    EXPECT_EQ(camera->transform().parent(), player.objSnow->transform().parent()) << "the camera rode along";
    const float stoppedZ = player.objSnow->transform().position().z;
    // From z 42 on the ball covers 10 units a second and loses speedSnowEnd of scale a second
    // until 1.5 is left. Kicked at 6 with a speed of 2 it would take 2.25 s and stop near 64.5,
    // past zone 4 at 62 and short of zone 5 at 68.
    EXPECT_NEAR(stoppedZ, 42.f + 10.f * (kicked - 1.5f) / player.speedSnowEnd, 1.f);
    EXPECT_EQ(ScoreWin::score, 4);
    EXPECT_EQ(Gold(), 400);
    RunSeconds(2.f);
    EXPECT_EQ(Gold(), 400) << "paid once";
    EXPECT_EQ(player.objSnow->transform().position().z, stoppedZ)
        << "the carrier stopped where the ball gave out";
}

TEST_F(FinishTest, TheFinishWaitsForARideToEnd) {
    // EndGame is called while control is blocked, so it has to hold back everything, the end of
    // play included, until the flag clears. One frame after that is enough for it to take over.
    player.isBlockControl = true;
    const Vec3 before = player.transform().position();
    player.EndGame();
    RunSeconds(2.f);
    EXPECT_TRUE(game->isGamePlaying);
    EXPECT_EQ(player.transform().position(), before);
    player.isBlockControl = false;
    engine.Step();
    EXPECT_FALSE(game->isGamePlaying);
    RunSeconds(1.f);
    EXPECT_GT(player.transform().position().z, before.z);
}

TEST_F(FinishTest, TheFinishMovesTheRacerOntoTheEndIslandAndRunsOnce) {
    EXPECT_EQ(player.curStage, 0);
    player.EndGame();
    EXPECT_EQ(player.curStage, 1);
    EXPECT_EQ(player._mainIsland.get(), endIsland.get());
    player.EndGame();
    EXPECT_EQ(player.curStage, 1) << "a second entry changes nothing";
    RunUntil([&] { return Gold() > 0; }, 15.f);
    // A score of zero would make the comparison below pass without any payment.
    ASSERT_GT(ScoreWin::score, 0);
    RunSeconds(3.f);
    EXPECT_EQ(Gold(), ScoreWin::score * 100) << "paid once";
}

TEST_F(FinishTest, OnlyASnowballSetsTheScore) {
    ScoreWin::score = 1;
    // The ball tag stands in zone 4 and the racer tag in zone 5, so a zone that trusted the tag
    // alone would change the 1 set above.
    engine::GameObject& stray = Volume("SnowBall", {0.f, 1.f, 62.f}, Vec3(0.5f));
    KinematicBody(stray);
    engine::GameObject& body = Volume("Player", {0.f, 1.f, 68.f}, Vec3(0.5f));
    KinematicBody(body);
    engine.RunFrames(3);
    EXPECT_EQ(ScoreWin::score, 1) << "a SnowBall tag without a snowball, or a racer, is no score";

    GiveSnow(player, 1.f);
    // Brings a real snowball to zone 3, which spans z 55.5 to 56.5, and shows that the zones do
    // react to the right object.
    player.transform().setPosition({0.f, 0.f, 55.5f});
    engine.RunFrames(3);
    EXPECT_EQ(ScoreWin::score, 3);
}

}  // namespace
}  // namespace snowbridge::testing
