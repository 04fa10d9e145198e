#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/FindObjects.h"
#include "game/RaceRecord.h"
#include "racers/ai/AiFixture.h"

namespace snowbridge::testing::ai {
namespace {

// Scenario: a hand-made course as the game builds it, its own three computer racers and nobody
// steering the player. They gather snow, build their bridges and ride the rides island by island, and
// the first on the end island wins.
class AiRaceTest : public AiTest, public ::testing::WithParamInterface<int> {};

TEST_P(AiRaceTest, ComputerRacersRunTheCourseAndOneWins) {
    StartLevel(GetParam());
    engine.Step();
    std::vector<AIPlayer*> bots = engine::FindObjectsOfType<AIPlayer>();
    ASSERT_EQ(bots.size(), 3u);
    std::sort(bots.begin(), bots.end(),
              [](const AIPlayer* a, const AIPlayer* b) { return a->idCharacter < b->idCharacter; });
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(bots[static_cast<std::size_t>(n - 1)]->idCharacter, n);
    Play();
    ASSERT_TRUE(RunUntil([] { return RaceRecord::winnerId != -1; }, 300.f)) << "nobody finished";
    const int winner = RaceRecord::winnerId;
    ASSERT_GE(winner, 1);
    ASSERT_LE(winner, 3);
    // It stands at the start of the end island, on the far side of its last bridge.
    const float endIsland = MapManager::ins->listIsland.back()->transform().position().z;
    EXPECT_GE(Position(*bots[static_cast<std::size_t>(winner - 1)]).z, endIsland);
    EXPECT_FALSE(GameManager::ins->isGamePlaying);
}

INSTANTIATE_TEST_SUITE_P(HandMadeCourses, AiRaceTest, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
}  // namespace snowbridge::testing::ai
