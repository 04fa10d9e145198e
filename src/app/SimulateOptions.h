#pragma once
// The balance simulator's part of the command line: --simulate N, --levels A-B, --jobs J and
// --simulate-json FILE, and which other options a simulation refuses.
#include <cstdint>
#include <string>
#include <vector>

namespace snowbridge::app {

struct Options;

struct SimulateRequest {
    int racesPerLevel = 0;  // 0: no simulation asked for.
    bool levelsGiven = false;
    int firstLevel = 0;  // As in --level (0 is the first level).
    int lastLevel = 0;
    int jobs = 0;      // Races at once; 0: one per hardware thread.
    std::string json;  // The same results as JSON in this file.
};

// The most races a simulation may ask for in all, and the most at once.
inline constexpr std::int64_t kMaxSimulatedRaces = 10000000;
inline constexpr int kMaxJobs = 1024;

enum class Took { No, Yes, Error };

// Takes args[i] (and its value, moving i past it) when it is one of the simulator's options; `error` says
// what is wrong with a value.
Took TakeSimulateOption(const std::vector<std::string>& args, std::size_t& i, SimulateRequest& out,
                        std::string& error);

// Empty when the simulator's options fit together and with the rest of the command line.
std::string CheckSimulateOptions(const Options& options);

// "A-B" (or "A" for one level) as a range of levels: empty error when it is one.
std::string ParseLevelRange(const std::string& text, int& first, int& last);

}  // namespace snowbridge::app
