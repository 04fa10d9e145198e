/*
 * Puts computer racers straight into the end trigger or into a ride and checks what follows from
 * the contact. Each test starts a race, lets it run for a moment if the racer is to be under way,
 * then takes the racer off its own plan and places it by hand. From there the engine's frames do
 * the rest: the race is won, nothing happens because play is off, or a ride carries the racer to
 * the next island.
 */
#include <gtest/gtest.h>

#include "bridges/Bridge_Elevator.h"
#include "bridges/Bridge_IceLand.h"
#include "bridges/Bridge_Ray.h"
#include "engine/core/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "game/RaceRecord.h"
#include "racers/ai/AiFixture.h"
#include "ui/CanvasManager.h"
#include "ui/panelInGame.h"

namespace snowbridge::testing::ai {
namespace {

using engine::Vec3;

class AiTriggerTest : public AiTest {
  protected:
    // Takes the racer off its plan and stands it at `at`.
    static void Place(AIPlayer& ai, Vec3 at) {
        // Tween and coroutines have to end before the position is set, or they would carry the
        // racer away from `at` again.
        engine::Tweens::Kill(ai.transform());
        ai.StopAllCoroutines();
        ai.transform().setPosition(at);
    }
    static Vec3 EndTrigger() {
        const engine::Transform* t = MapManager::ins->listIsland.back()->transform().Find("EndTrigger");
        // Throws because a gtest ASSERT can only be used in a function returning void.
        if (!t) throw std::logic_error("the end island has no end trigger");
        return t->position() - Vec3{0.f, 1.5f, 0.f};
    }
};

TEST_F(AiTriggerTest, ReachingTheEndIslandFirstWinsTheRace) {
    StartRace(0, 2);
    Play();
    Seconds(1.f);
    Place(racer(2), EndTrigger());
    engine.RunFrames(3);
    EXPECT_EQ(RaceRecord::winnerId, 2);
    EXPECT_FALSE(GameManager::ins->isGamePlaying);
    EXPECT_FALSE(CanvasManager::ins->panelIngame->gameObject().activeSelf());
}

TEST_F(AiTriggerTest, EndIslandOutsidePlayDoesNothing) {
    StartRace(0, 1);
    Play();
    // Everything else is as in a running race, so this flag alone decides that the contact has no
    // effect.
    GameManager::ins->isGamePlaying = false;
    Place(racer(1), EndTrigger());
    engine.RunFrames(3);
    EXPECT_EQ(RaceRecord::winnerId, -1);
    EXPECT_TRUE(CanvasManager::ins->panelIngame->gameObject().activeSelf());
}

struct RideCase {
    int level;
    BridgeType kind;
};

void PrintTo(const RideCase& c, std::ostream* os) {
    *os << BridgeTypeName(c.kind);
}

class AiRideTest : public AiTriggerTest, public ::testing::WithParamInterface<RideCase> {};

// The racer steps into its own ride: it is carried to the next island, and afterwards walks that island
// on its own.
TEST_P(AiRideTest, RideCarriesItOnceThenItWalksOn) {
    const RideCase c = GetParam();
    StartRace(c.level, 1);
    AIPlayer& ai = racer(1);
    Bridge* ride = nullptr;
    for (Bridge* b : engine::FindObjectsOfType<Bridge>())
        if (b->type == c.kind && b->idCharacter == 1) ride = b;
    ASSERT_TRUE(ride);
    const int next = ride->stepNext;
    Play();
    Seconds(1.f);
    // Puts the racer on the island before the ride. The later check for `next` then shows that the
    // ride itself moved the stage on.
    ai.SetStage(next - 1);
    ai.objSnow->SetActive(true);
    ai.objSnow->transform().setLocalScale(Vec3{5.f});
    // Just past the end of the snow-fed bridge before it, inside the ride's volume.
    Place(ai, ride->transform().position() + Vec3{0.f, 0.f, 0.6f});

    // isBlockControl marks the span of the ride: it turns true when the ride takes hold and false
    // when it lets go.
    ASSERT_TRUE(RunUntil([&] { return ai.isBlockControl; }, 2.f)) << "the ride never started";
    EXPECT_EQ(ai.curStage, next);
    ASSERT_TRUE(RunUntil([&] { return !ai.isBlockControl; }, 15.f)) << "the ride never ended";
    EXPECT_EQ(ai.transform().parent(), nullptr) << "back under its own parent";
    // Place killed the earlier tween, so one seen after the ride means that the racer has a new
    // way to walk.
    ASSERT_TRUE(RunUntil([&] { return ai.isCanHit && engine::Tweens::IsTweening(ai.transform()); }, 3.f));
    // Checked a second time, since a ride that counted twice would now show `next` + 1.
    EXPECT_EQ(ai.curStage, next);
    EXPECT_GT(Position(ai).z, ride->transform().position().z);
    ASSERT_TRUE(RunUntil([&] { return ai._isMoveUp; }, 30.f)) << "never walked to its next bridge";
    EXPECT_NEAR(glm::distance(Position(ai), BridgeStartOf(ai)), 0.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AiRideTest,
                         ::testing::Values(RideCase{2, BridgeType::Ice_Bridge},
                                           RideCase{3, BridgeType::Elevator}, RideCase{4, BridgeType::Ray}));

}  // namespace
}  // namespace snowbridge::testing::ai
