/*
 * Follows computer racers from their creation to their first bridge. They must wait until the game
 * controller is set up and a map manager exists, then take an id, colour, name and island in one
 * step, and stand idle until play starts. After that each walks to the bridge that carries its own
 * id. The first test builds these conditions up by hand, while the others let StartRace do it and
 * call Play when they want movement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "racers/ai/AiFixture.h"

namespace snowbridge::testing::ai {
namespace {

// Compares with the whole shipped list, because the name is drawn at random and no single one can
// be expected.
bool IsShippedName(const std::string& name) {
    const auto& list = ShippedNames()->info.listBotInfo;
    return std::any_of(list.begin(), list.end(), [&](const Name& n) { return n.name == name; });
}

class AiStartTest : public AiTest {};

TEST_F(AiStartTest, WaitsForTheSetUpAndTheMapThenSetsItselfUp) {
    StartLevel(0);
    RemoveSceneRacers();
    GameManager& gm = *GameManager::ins;
    gm.humanName = ShippedNames();
    // Cleared before the racers are added, so that they find the set-up unfinished from their
    // first frame on.
    gm.isSetupDone = false;
    for (int i = 0; i < 3; ++i) AddRacer();
    engine.RunFrames(5);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(racer(n).idCharacter, 0) << n;
        EXPECT_EQ(racer(n).txtName->text, "") << n;
    }
    // Set up, but no map manager yet: still waiting.
    gm.isSetupDone = true;
    // This reference lets the very same manager be put back further down, and its lists are what
    // the racers are compared with.
    const engine::Ref<MapManager> map = MapManager::ins;
    MapManager::ins.reset();
    engine.RunFrames(5);
    EXPECT_EQ(racer(1).idCharacter, 0);

    MapManager::ins = map;
    // A single step must be enough for all three once both conditions hold.
    engine.Step();
    for (int n = 1; n <= 3; ++n) {
        const AIPlayer& ai = racer(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(ai.idCharacter, n);
        ASSERT_TRUE(ai.mesh->material);
        // The id is also the index of the colour: racer 1 wears entry 1, so entry 0 goes to none
        // of these three.
        EXPECT_EQ(ai.mesh->material, map->listMaterial[static_cast<std::size_t>(n)]);
        EXPECT_TRUE(IsShippedName(ai.txtName->text)) << ai.txtName->text;
        EXPECT_EQ(ai.curStage, 0);
        EXPECT_EQ(ai._mainIsland.get(), map->listIsland[0].get());
        EXPECT_EQ(ai._stage, CharacterStage::Idle);
        EXPECT_FLOAT_EQ(ai._curSpeed, 4.f);
        EXPECT_FLOAT_EQ(ai._timeRun, 0.f);
        EXPECT_TRUE(ai.isCanHit);
        EXPECT_FALSE(ai._isMoveUp);
        // Init broke the snowball and set it rolling again.
        EXPECT_FALSE(ai.objSnow->activeSelf());
        EXPECT_FLOAT_EQ(ai.objSnow->transform().localScale().x, 0.f);
        EXPECT_TRUE(ai._isBounce);
    }
    // The game controller has handed out 1, 2 and 3.
    EXPECT_EQ(gm.idChar, 4);
}

TEST_F(AiStartTest, StandsUntilPlayThenMovesThreeQuartersOfASecondLater) {
    StartRace(0);
    const engine::Vec3 before = Position(racer(1));
    Seconds(3.f);
    EXPECT_EQ(Position(racer(1)), before);
    EXPECT_EQ(racer(1)._stage, CharacterStage::Idle);

    Play();
    const double playAt = engine.clock().time;
    double movedAt = -1.0;
    double runAt = -1.0;
    // Stops as soon as both moments are known, or after 1.5 seconds of game time. A moment that
    // did not come stays at -1 and so fails the comparison with 0.75.
    for (int i = 0; i < Frames(1.5f) && (movedAt < 0.0 || runAt < 0.0); ++i) {
        engine.Step();
        if (movedAt < 0.0 && Position(racer(1)) != before) movedAt = engine.clock().time - playAt;
        if (runAt < 0.0 && racer(1)._stage == CharacterStage::Run0) runAt = engine.clock().time - playAt;
    }
    EXPECT_NEAR(movedAt, 0.75, 2.5 * kFrame);
    EXPECT_NEAR(runAt, 0.75, 2.5 * kFrame);
}

TEST_F(AiStartTest, EveryRacerWalksItsOwnLaneToItsOwnBridge) {
    StartRace(0);
    Play();
    // Four entries let the ids 1 to 3 serve as indexes; entry 0 is not used.
    std::vector<bool> arrived(4, false);
    const bool all = RunUntil(
        [&] {
            for (int n = 1; n <= 3; ++n) {
                const AIPlayer& ai = racer(n);
                // Each racer is checked once, in the first frame it is seen to be moving up. Later
                // it has left the start of the bridge and the distance would no longer be zero.
                if (arrived[static_cast<std::size_t>(n)] || !ai._isMoveUp) continue;
                arrived[static_cast<std::size_t>(n)] = true;
                EXPECT_EQ(ConnectorOf(ai).idCharacter, n);
                EXPECT_NEAR(glm::distance(Position(ai), BridgeStartOf(ai)), 0.f, 1e-3f) << n;
            }
            return arrived[1] && arrived[2] && arrived[3];
        },
        30.f);
    EXPECT_TRUE(all);
}

// Colours and bridges exist for the racers of the course only; one more racer takes the next id, finds
// neither, says so and stands where it is.
TEST_F(AiStartTest, RacerBeyondTheCourseKeepsItsLookAndStands) {
    StartRace(0, 4);
    AIPlayer& extra = racer(4);
    EXPECT_EQ(extra.idCharacter, 4);
    EXPECT_FALSE(extra.mesh->material);
    EXPECT_TRUE(engine.log().HasError("no colour in listMaterial for racer 4"));
    const engine::Vec3 before = Position(extra);
    const engine::Vec3 firstBefore = Position(racer(1));
    Play();
    Seconds(3.f);
    EXPECT_EQ(Position(extra), before);
    EXPECT_FALSE(engine::Tweens::IsTweening(extra.transform()));
    // Shows that the race was running, so the extra racer's standing still means something.
    EXPECT_NE(Position(racer(1)), firstBefore);
}

}  // namespace
}  // namespace snowbridge::testing::ai
