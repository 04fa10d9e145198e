/*
 * Reads the simulator's options into a SimulateRequest one at a time, then judges the finished
 * request as a whole. TakeSimulateOption handles one option with its value and leaves level ranges
 * to ParseLevelRange; numbers in both go through ParseInt. CheckSimulateOptions has to run after
 * the whole command line is read, because the options it compares may come in any order. Errors
 * travel as text for the user, and an empty string means there is none.
 */
#include "app/SimulateOptions.h"

#include <charconv>
#include <limits>

#include "app/Options.h"
#include "progress/StoredLimits.h"

namespace snowbridge::app {

namespace {

// The whole text must be one number: "12x" stops at the x, so ptr falls short of the end and it is
// refused. Out may hold 12 by then, so test the result before using it.
bool ParseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::string ParseLevelRange(const std::string& text, int& first, int& last) {
    const std::string shape = "--levels needs a range of levels FIRST-LAST such as 0-9, not '" + text + "'";
    // The first dash after the first character splits, so a negative first level is still read as one.
    const std::size_t dash = text.find('-', 1);
    long long a = 0, b = 0;
    // Without a dash, substr takes the whole text and b keeps a's value, so "4" means levels 4 to
    // 4. Empty text fails here too.
    if (!ParseInt(text.substr(0, dash), a)) return shape;
    b = a;
    if (dash != std::string::npos && !ParseInt(text.substr(dash + 1), b)) return shape;
    if (a < 0 || b < 0) return "--levels " + text + ": levels start at 0";
    if (b < a)
        return "--levels " + text + " ends before it starts: the last level must be at least the first";
    // By now a is at most b, so this one test bounds both. The outputs are set only after it, and
    // a refused range leaves the caller's values alone.
    if (b > StoredLimits::kMaxLevel)
        return "--levels " + text + " goes past the last level, " + std::to_string(StoredLimits::kMaxLevel);
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return {};
}

Took TakeSimulateOption(const std::vector<std::string>& args, std::size_t& i, SimulateRequest& out,
                        std::string& error) {
    const std::string& a = args[i];
    if (a != "--simulate" && a != "--levels" && a != "--jobs" && a != "--simulate-json") return Took::No;
    if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return Took::Error;
    }
    // i ends on the value itself. The next argument is taken whatever it looks like, so
    // "--simulate --jobs" tries "--jobs" as a number and is refused.
    const std::string& v = args[++i];
    long long n = 0;
    if (a == "--simulate") {
        if (!ParseInt(v, n) || n < 1 || n > kMaxSimulatedRaces) {
            error = "--simulate needs a number of races per level from 1 to " +
                    std::to_string(kMaxSimulatedRaces) + ", not '" + v + "'";
            return Took::Error;
        }
        out.racesPerLevel = static_cast<int>(n);
    } else if (a == "--levels") {
        error = ParseLevelRange(v, out.firstLevel, out.lastLevel);
        if (!error.empty()) return Took::Error;
        // Needed because "--levels 0-0" leaves the same numbers as the defaults; only this flag
        // shows that the option was given.
        out.levelsGiven = true;
    } else if (a == "--jobs") {
        if (!ParseInt(v, n) || n < 1 || n > kMaxJobs) {
            error = "--jobs needs a number of races at once from 1 to " + std::to_string(kMaxJobs) +
                    ", not '" + v + "'";
            return Took::Error;
        }
        out.jobs = static_cast<int>(n);
    } else {
        if (v.empty()) {
            error = "--simulate-json needs a file name";
            return Took::Error;
        }
        out.json = v;
    }
    return Took::Yes;
}

std::string CheckSimulateOptions(const Options& o) {
    const SimulateRequest& s = o.simulate;
    // Zero can only mean that --simulate was absent, since the parser accepts nothing below 1. The
    // same holds for jobs.
    if (s.racesPerLevel == 0) {
        if (s.levelsGiven) return "--levels goes with --simulate N";
        if (s.jobs != 0) return "--jobs goes with --simulate N";
        if (!s.json.empty()) return "--simulate-json goes with --simulate N";
        return {};
    }
    // Each simulated race is the plain headless bot race of its level and seed, in a data folder of its
    // own: options that would make it another race, or share a folder, have no place here.
    const std::pair<bool, const char*> refused[] = {
        {!o.script.empty(), "--script"},
        {!o.screenshot.empty(), "--screenshot"},
        {o.screenshotAt.has_value(), "--screenshot-at"},
        {!o.dumpUi.empty(), "--dump-ui"},
        {!o.dumpCourse.empty(), "--dump-course"},
        {!o.summaryJson.empty(), "--summary-json"},
        {o.seconds.has_value(), "--seconds"},
        {o.frames.has_value(), "--frames"},
        {!o.prefsDir.empty(), "--prefs-dir"},
        {o.offline, "--offline"},
        {o.dev, "--dev"},
        {!o.analytics.empty(), "--analytics"},
        {o.level.has_value(), "--level (use --levels)"},
        {o.stats, "--stats"},
    };
    for (const auto& [given, name] : refused)
        if (given)
            return std::string("--simulate plays whole bot races, each in a fresh data folder; ") + name +
                   " does not go with it";
    // Counted in 64 bits, so the product below cannot overflow. Levels 0-9 are 10 levels; at
    // 2000000 races each they ask for 20000000 and are refused.
    const std::int64_t levels = static_cast<std::int64_t>(s.lastLevel) - s.firstLevel + 1;
    if (levels * s.racesPerLevel > kMaxSimulatedRaces)
        return "--simulate " + std::to_string(s.racesPerLevel) + " over " + std::to_string(levels) +
               " levels is more than " + std::to_string(kMaxSimulatedRaces) + " races";
    // Each level uses the seeds from o.seed to o.seed + racesPerLevel - 1. Subtracting from the
    // maximum avoids a sum that could wrap round: with 10 races, the highest seed accepted is the
    // maximum less 9.
    if (o.seed > std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(s.racesPerLevel - 1))
        return "--seed " + std::to_string(o.seed) + " leaves no room for " + std::to_string(s.racesPerLevel) +
               " seeds after it";
    return {};
}

}  // namespace snowbridge::app
