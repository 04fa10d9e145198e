/*
 * Turns a batch of race summaries into figures for each level and writes them out as a text table
 * or as JSON. From sorts the races and hands each level's stretch of them to AddUp, which sets
 * failed and unfinished races aside and averages the rest. Table and ToJson change nothing and
 * only format what From stored. CompactSummary stands apart: it shortens a single summary to the
 * form that a SimulatedRace holds.
 */
#include "app/SimulationReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace snowbridge::app {

namespace {

// Rounds halves away from zero: 0.12346 to 4 places becomes 1234.6, then 1235, then 0.1235.
double Round(double v, double places) {
    const double f = std::pow(10.0, places);
    return std::round(v * f) / f;
}

// Each race ends up as failed, unfinished or finished, and only a finished one adds to `seconds`,
// so that list's size equals r.finished(). A level with no races keeps its zeros.
LevelReport AddUp(int level, const std::vector<const SimulatedRace*>& races) {
    LevelReport r;
    r.level = level;
    r.races = static_cast<int>(races.size());
    std::vector<double> seconds;
    long long multiplierSum = 0;
    int multipliersPaid = 0;
    long long gold = 0;
    for (const SimulatedRace* race : races) {
        const nlohmann::ordered_json& s = race->summary;
        if (!race->failure.empty() || !s.is_object()) {
            ++r.failed;
            continue;
        }
        // A missing key reads as 0, so a summary without "racesEnded" counts as unfinished.
        if (s.value("racesEnded", 0) == 0) {
            ++r.unfinished;
            continue;
        }
        seconds.push_back(s.value("raceSeconds", 0.0));
        gold += s.value("goldAfter", 0) - s.value("goldBefore", 0);
        r.knockOvers += s.value("hits", 0);
        if (s["winner"] == 0) {
            ++r.playerWins;
            const nlohmann::ordered_json& m = s["multiplier"];
            // A multiplier that is not an integer, such as null, counts as none paid.
            const int paid = m.is_number_integer() ? m.get<int>() : 0;
            // Anything outside 1 to 10 goes to slot 0, which keeps the index inside the array's 11
            // slots.
            ++r.multiplierCount[paid >= 1 && paid <= 10 ? paid : 0];
            if (paid > 0) multiplierSum += paid, ++multipliersPaid;
        }
    }
    // With no finished race there is nothing to divide by, and the means stay 0.
    if (!seconds.empty()) {
        const double n = static_cast<double>(seconds.size());
        double sum = 0;
        for (double v : seconds) sum += v;
        r.secondsMean = sum / n;
        double squares = 0;
        for (double v : seconds) squares += (v - r.secondsMean) * (v - r.secondsMean);
        // Divides by n, not n - 1: races of 40 and 44 seconds have mean 42 and squares 4 + 4, so
        // the spread is 2. A single race has spread 0.
        r.secondsSpread = std::sqrt(squares / n);
        r.secondsMin = *std::min_element(seconds.begin(), seconds.end());
        r.secondsMax = *std::max_element(seconds.begin(), seconds.end());
        r.goldMean = static_cast<double>(gold) / n;
        r.knockOversMean = r.knockOvers / n;
    }
    // Has a divisor of its own: wins that paid 3, 5 and nothing give a mean of 4, since the last
    // is not counted.
    if (multipliersPaid > 0) r.multiplierMean = static_cast<double>(multiplierSum) / multipliersPaid;
    return r;
}

}  // namespace

// Keys keep their order, with "eventCount" standing where "events" was. Events that are not a list
// count as 0, and a summary without them gets no count.
nlohmann::ordered_json CompactSummary(const nlohmann::ordered_json& summary) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : summary.items()) {
        if (key == "events")
            out["eventCount"] = value.is_array() ? value.size() : 0;
        else
            out[key] = value;
    }
    return out;
}

SimulationReport SimulationReport::From(int racesPerLevel, std::uint64_t firstSeed, int firstLevel,
                                        int lastLevel, std::vector<SimulatedRace> races) {
    SimulationReport report;
    report.racesPerLevel = racesPerLevel;
    report.firstSeed = firstSeed;
    report.firstLevel = firstLevel;
    report.lastLevel = lastLevel;
    std::sort(races.begin(), races.end(), [](const SimulatedRace& a, const SimulatedRace& b) {
        return a.level != b.level ? a.level < b.level : a.seed < b.seed;
    });
    // The races move into the report before pointers to them are taken below; moving or resizing
    // the vector after that would leave AddUp with dangling pointers.
    report.races = std::move(races);
    std::size_t i = 0;
    for (int level = firstLevel; level <= lastLevel; ++level) {
        std::vector<const SimulatedRace*> of;
        // i carries on from one level to the next, which works only because the races are sorted
        // by level. They must lie within firstLevel to lastLevel: one below the range would hold i
        // in place and leave every level empty. A level without races still gets its row.
        for (; i < report.races.size() && report.races[i].level == level; ++i) of.push_back(&report.races[i]);
        report.levels.push_back(AddUp(level, of));
    }
    return report;
}

// Counts only races that gave no summary; those that ran without a race ending are not included.
int SimulationReport::failedRaces() const {
    int n = 0;
    for (const LevelReport& l : levels) n += l.failed;
    return n;
}

std::string SimulationReport::Table() const {
    std::string out;
    char line[256];
    // Both ends count: 20 races from seed 1 end at seed 20.
    const std::uint64_t lastSeed = firstSeed + static_cast<std::uint64_t>(racesPerLevel) - 1;
    std::snprintf(line, sizeof line,
                  "%d bot races per level, seeds %llu to %llu; levels as in --level (0 is the first)\n\n",
                  racesPerLevel, static_cast<unsigned long long>(firstSeed),
                  static_cast<unsigned long long>(lastSeed));
    out += line;
    out +=
        "level  races  ended  player wins  win rate   race s: mean  spread    min    max  multiplier  "
        "gold/race"
        "  knock-overs/race\n";
    for (const LevelReport& l : levels) {
        // The column widths match the heading above, so a change to one needs the same change to
        // the other.
        std::snprintf(line, sizeof line,
                      "%5d  %5d  %5d  %11d  %7.1f%%  %13.2f  %6.2f  %5.1f  %5.1f  %10.2f  %9.1f  %16.2f\n",
                      l.level, l.races, l.finished(), l.playerWins, 100.0 * l.winRate(), l.secondsMean,
                      l.secondsSpread, l.secondsMin, l.secondsMax, l.multiplierMean, l.goldMean,
                      l.knockOversMean);
        out += line;
    }
    out += "\nmultipliers paid (the player's wins by the zone the snowball reached)\nlevel";
    for (int m = 1; m <= 10; ++m) {
        std::snprintf(line, sizeof line, "  %5s", ("x" + std::to_string(m)).c_str());
        out += line;
    }
    out += "   none\n";
    for (const LevelReport& l : levels) {
        std::snprintf(line, sizeof line, "%5d", l.level);
        out += line;
        for (int m = 1; m <= 10; ++m) {
            std::snprintf(line, sizeof line, "  %5d", l.multiplierCount[m]);
            out += line;
        }
        // Slot 0 comes last, under "none". Every win is in exactly one slot, so a row adds up to
        // the level's player wins.
        std::snprintf(line, sizeof line, "  %5d\n", l.multiplierCount[0]);
        out += line;
    }
    int failed = 0, unfinished = 0;
    for (const LevelReport& l : levels) failed += l.failed, unfinished += l.unfinished;
    // These races are in the "races" column but not in "ended", the means or the win rate.
    if (failed || unfinished) {
        std::snprintf(line, sizeof line, "\n%d races failed, %d ended no race (left out above)\n", failed,
                      unfinished);
        out += line;
    }
    return out;
}

nlohmann::ordered_json SimulationReport::ToJson() const {
    nlohmann::ordered_json j;
    j["racesPerLevel"] = racesPerLevel;
    // The JSON library reads a braced list of pairs that each begin with a string as an object, so
    // this becomes {"first": ..., "last": ...}.
    j["seeds"] = {{"first", firstSeed}, {"last", firstSeed + static_cast<std::uint64_t>(racesPerLevel) - 1}};
    j["levels"] = {{"first", firstLevel}, {"last", lastLevel}};
    nlohmann::ordered_json perLevel = nlohmann::ordered_json::array();
    for (const LevelReport& l : levels) {
        nlohmann::ordered_json m = nlohmann::ordered_json::object();
        for (int i = 1; i <= 10; ++i) m[std::to_string(i)] = l.multiplierCount[i];
        m["none"] = l.multiplierCount[0];
        perLevel.push_back(
            {{"level", l.level},
             {"races", l.races},
             {"ended", l.finished()},
             {"unfinished", l.unfinished},
             {"failed", l.failed},
             {"playerWins", l.playerWins},
             {"winRate", Round(l.winRate(), 4)},
             {"raceSeconds",
              {{"mean", Round(l.secondsMean, 3)},
               {"spread", Round(l.secondsSpread, 3)},
               {"min", l.secondsMin},
               {"max", l.secondsMax}}},
             {"multipliers", m},
             {"multiplierMean", Round(l.multiplierMean, 3)},
             {"goldMean", Round(l.goldMean, 2)},
             {"knockOvers", {{"total", l.knockOvers}, {"meanPerRace", Round(l.knockOversMean, 3)}}}});
    }
    j["perLevel"] = perLevel;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Follows the sorted order. A failed race still gets an entry, with its seed, level and
    // reason, so the list has one entry for each race.
    for (const SimulatedRace& r : races) {
        if (r.failure.empty()) {
            list.push_back(r.summary);
        } else {
            list.push_back({{"seed", r.seed}, {"level", r.level}, {"failure", r.failure}});
        }
    }
    j["races"] = list;
    return j;
}

}  // namespace snowbridge::app
