/*
 * Feeds hand-made race results to app::SimulationReport::From and checks the figures per level,
 * the printed table and the JSON. One batch serves three of the tests: it mixes wins, a loss, an
 * unfinished race and a failure, so each average shows which races it counts. The last test checks
 * app::CompactSummary alone, on a small summary of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/SimulationReport.h"

namespace snowbridge {
namespace {

using app::SimulatedRace;
using nlohmann::ordered_json;

// A race's summary with the fields the report reads.
SimulatedRace Race(int level, std::uint64_t seed, std::optional<int> winner, std::optional<int> multiplier,
                   double seconds, int hits, int gold, int ended = 1) {
    SimulatedRace r;
    r.level = level;
    r.seed = seed;
    // The gold before is fixed at 100, so the gold argument is the gain. A missing winner or
    // multiplier is written as null and its key stays.
    r.summary = {{"seed", seed},
                 {"level", level},
                 {"winner", winner ? ordered_json(*winner) : ordered_json(nullptr)},
                 {"multiplier", multiplier ? ordered_json(*multiplier) : ordered_json(nullptr)},
                 {"goldBefore", 100},
                 {"goldAfter", 100 + gold},
                 {"raceSeconds", seconds},
                 {"hits", hits},
                 {"racesEnded", ended}};
    return r;
}

// The summary stays unset, so the report has only the level, the seed and the failure text to go
// by.
SimulatedRace Failed(int level, std::uint64_t seed) {
    SimulatedRace r;
    r.level = level;
    r.seed = seed;
    r.failure = "exit code 1";
    return r;
}

// Level 4: three player wins (x10, x10, x6), one computer win, one race that saw no end, one failure.
std::vector<SimulatedRace> Batch() {
    return {Race(4, 1, 0, 10, 40.0, 2, 1000),
            Race(4, 2, 2, std::nullopt, 50.0, 4, 0),
            Race(4, 3, 0, 10, 30.0, 0, 1000),
            Race(4, 4, 0, 6, 40.0, 6, 600),
            Race(4, 5, std::nullopt, std::nullopt, 12.0, 1, 0, 0),
            Failed(4, 6),
            Race(5, 1, 1, std::nullopt, 60.0, 3, 0)};
}

TEST(SimulationReportTest, EachLevelAddsUpWinsTimesMultipliersAndKnockOversOfTheRacesThatEnded) {
    // Six races per level, first seed 1, levels 4 to 5. Level 5 gets just one result here.
    const app::SimulationReport report = app::SimulationReport::From(6, 1, 4, 5, Batch());
    ASSERT_EQ(report.levels.size(), 2u);
    const app::LevelReport& l = report.levels[0];
    EXPECT_EQ(l.level, 4);
    EXPECT_EQ(l.races, 6);
    EXPECT_EQ(l.failed, 1);
    EXPECT_EQ(l.unfinished, 1);
    // 6 races less 1 failed and 1 unfinished leave 4, the number the win rate and the means below
    // divide by, except the multiplier's.
    EXPECT_EQ(l.finished(), 4);
    EXPECT_EQ(l.playerWins, 3);
    EXPECT_DOUBLE_EQ(l.winRate(), 0.75);
    // 40, 50, 30, 40: mean 40, spread (standard deviation) sqrt(50).
    EXPECT_DOUBLE_EQ(l.secondsMean, 40.0);
    // The squared distances from the mean are 0, 100, 100 and 0; their sum is divided by all 4
    // races, not by 3, which gives 50.
    EXPECT_NEAR(l.secondsSpread, 7.0710678, 1e-6);
    EXPECT_DOUBLE_EQ(l.secondsMin, 30.0);
    EXPECT_DOUBLE_EQ(l.secondsMax, 50.0);
    // The index is the multiplier itself, so the list must reach at least 10.
    EXPECT_EQ(l.multiplierCount[10], 2);
    EXPECT_EQ(l.multiplierCount[6], 1);
    EXPECT_EQ(l.multiplierCount[0], 0);
    // Only wins have a multiplier: 10 + 10 + 6 over 3 wins. The gold below is shared over all 4
    // finished races, the lost one included.
    EXPECT_NEAR(l.multiplierMean, 26.0 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(l.goldMean, 2600.0 / 4.0);
    EXPECT_EQ(l.knockOvers, 12) << "the unfinished race's knock-over is left out";
    EXPECT_DOUBLE_EQ(l.knockOversMean, 3.0);
    EXPECT_EQ(report.levels[1].playerWins, 0);
    EXPECT_DOUBLE_EQ(report.levels[1].winRate(), 0.0);
    EXPECT_EQ(report.failedRaces(), 1);

    const std::string table = report.Table();
    EXPECT_NE(table.find("6 bot races per level, seeds 1 to 6"), std::string::npos) << table;
    EXPECT_NE(table.find("75.0%"), std::string::npos) << table;
    EXPECT_NE(table.find("1 races failed, 1 ended no race"), std::string::npos) << table;
}

TEST(SimulationReportTest, TheOrderRacesComeBackInChangesNothing) {
    const app::SimulationReport inOrder = app::SimulationReport::From(6, 1, 4, 5, Batch());
    std::vector<SimulatedRace> shuffled = Batch();
    // A fixed seed, so a failing order comes up again on the same standard library.
    std::mt19937 rng(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        const app::SimulationReport again = app::SimulationReport::From(6, 1, 4, 5, shuffled);
        EXPECT_EQ(again.Table(), inOrder.Table());
        EXPECT_EQ(again.ToJson().dump(), inOrder.ToJson().dump());
    }
}

TEST(SimulationReportTest, TheJsonHoldsEachLevelAndEachRaceBySeed) {
    const ordered_json j = app::SimulationReport::From(6, 1, 4, 5, Batch()).ToJson();
    EXPECT_EQ(j["seeds"]["first"], 1);
    EXPECT_EQ(j["seeds"]["last"], 6);
    ASSERT_EQ(j["perLevel"].size(), 2u);
    EXPECT_EQ(j["perLevel"][0]["playerWins"], 3);
    EXPECT_EQ(j["perLevel"][0]["multipliers"]["10"], 2);
    EXPECT_EQ(j["perLevel"][0]["knockOvers"]["total"], 12);
    ASSERT_EQ(j["races"].size(), 7u);
    // Index 5 is level 4 with seed 6, the failed race; level 5 starts after it.
    EXPECT_EQ(j["races"][5]["failure"], "exit code 1");
    EXPECT_EQ(j["races"][6]["level"], 5);
}

TEST(SimulationReportTest, ACompactSummaryCountsTheEventsAndKeepsEverythingElseInPlace) {
    const ordered_json full = {
        {"seed", 3}, {"events", ordered_json::array({{{"name", "a"}}, {{"name", "b"}}})}, {"hits", 2}};
    const ordered_json compact = app::CompactSummary(full);
    // The count stands where the events stood, between seed and hits. Comparing the text checks
    // this order, which ordered_json keeps as inserted.
    EXPECT_EQ(compact.dump(), R"({"seed":3,"eventCount":2,"hits":2})");
}

}  // namespace
}  // namespace snowbridge
