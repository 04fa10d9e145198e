#pragma once
// Command-line options of the snowbridge executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulateOptions.h"

namespace snowbridge::app {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::uint64_t seed = 1;
    bool seedGiven = false;  // --seed was on the command line.
    std::string prefsDir;
    std::optional<int> level;  // Start at this saved level (written to "Level").
    std::string dumpCourse;    // Write the built course as JSON to this file and exit.
    bool autoplay = false;     // A bot holds the joystick for the player.
    std::string script;        // Timed input lines to play.
    std::string summaryJson;   // On exit, what happened in the race.
    int width = 540;           // Window size, in window units.
    int height = 1170;
    // The fraction of the screen's resolution the 3D view is drawn at (the UI is always sharp); unset:
    // chosen from the measured frame time.
    std::optional<float> renderScale;
    std::string screenshot;              // Write a frame as PNG to this file.
    std::optional<double> screenshotAt;  // The frame at this many seconds, else the last one.
    std::string dumpUi;                  // Write the canvas's controls as JSON to this file.
    bool offline = false;                // The device reports no network.
    bool dev = false;                    // Developer mode for this run.
    std::string analytics;     // The analytics events' file; empty: analytics.jsonl in the data folder.
    std::string remoteConfig;  // Remote configuration over the shipped one; empty: the user's, if any.
    bool stats = false;        // At exit, print frame times, draws and triangles.
    SimulateRequest simulate;  // --simulate: many bot races per level instead of one run.
};

struct ParseResult {
    Options options;
    std::string error;  // Empty when the command line was understood.
    // Values brought into range (a --level beyond the last level, say): the run goes on, each is an
    // error line on the terminal.
    std::vector<std::string> clamped;
};

// The longest run the options may ask for: beyond it a frame count no longer fits the run's counters.
inline constexpr double kMaxSeconds = 1e7;
inline constexpr std::int64_t kMaxFrames = 600000000;

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace snowbridge::app
