#pragma once
// SimulationReport: what a batch of bot races came to, level by level (the player's win rate, how long
// the races ran, the multipliers paid, the knock-overs), as a text table and as JSON. Pure: it reads
// the races' summaries and nothing else, so the same races always give the same report.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace snowbridge::app {

struct SimulatedRace {
    int level = 0;
    std::uint64_t seed = 0;
    // The race's summary as --summary-json writes it, with its list of events replaced by their count
    // ("eventCount"); null when the race failed.
    nlohmann::ordered_json summary;
    std::string failure;  // Why there is no summary (empty when there is one).
    std::string errors;   // What the race wrote on its error stream, if anything.
};

struct LevelReport {
    int level = 0;
    int races = 0;       // Races played, failed ones included.
    int failed = 0;      // Races that gave no summary.
    int unfinished = 0;  // Races that ran but saw no race end.
    int playerWins = 0;
    int finished() const { return races - failed - unfinished; }
    double winRate() const { return finished() ? static_cast<double>(playerWins) / finished() : 0.0; }
    // Seconds from the start of play to the finish, over the finished races.
    double secondsMean = 0, secondsSpread = 0, secondsMin = 0, secondsMax = 0;
    int multiplierCount[11] = {};  // Player wins by the multiplier paid (1 to 10); [0]: won with none.
    double multiplierMean = 0;     // Over the player's wins that paid one.
    double goldMean = 0;           // Gold won per finished race.
    int knockOvers = 0;
    double knockOversMean = 0;  // Per finished race.
};

struct SimulationReport {
    int racesPerLevel = 0;
    std::uint64_t firstSeed = 1;
    int firstLevel = 0, lastLevel = 0;
    std::vector<LevelReport> levels;
    std::vector<SimulatedRace> races;  // By level, then seed.

    // Sorts the races and adds up each level.
    static SimulationReport From(int racesPerLevel, std::uint64_t firstSeed, int firstLevel, int lastLevel,
                                 std::vector<SimulatedRace> races);
    std::string Table() const;
    nlohmann::ordered_json ToJson() const;
    int failedRaces() const;
};

// A race's summary as the report keeps it: the events' list becomes their count.
nlohmann::ordered_json CompactSummary(const nlohmann::ordered_json& summary);

}  // namespace snowbridge::app
