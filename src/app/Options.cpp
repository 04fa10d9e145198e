/*
 * Turns the command line into an Options value, or into one error message that names the option at
 * fault. ParseOptions walks the arguments once from left to right, with small parsers that accept
 * a text only if all of it is a number. Rules that involve several options, and the checks on
 * files, run after that walk, so the order of the options does not matter to them. The first
 * problem found ends the parse, so the caller must look at the error before using the options.
 */
#include "app/Options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "progress/StoredLimits.h"

namespace snowbridge::app {

namespace {

// The number must fill the whole text: "12" passes, while "12x", " 12", "+12" and the empty text
// fail, as does a value too large for T. A text such as "12x" still writes 12 to out, so callers
// parse into a local and store it only on success.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// stod throws on a text without a number and on one out of range, and both become false here. It
// also reads "inf" and "nan", hence the finite test, and it stops at the first character it cannot
// use: "5s" uses 1 of 2 characters and is refused.
bool ParseSeconds(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out) && out >= 0.0;
    } catch (...) {
        return false;
    }
}

// A whole number, possibly beyond long long (then the nearest long long): false when not a number.
bool ParseWhole(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Tested before the range error, because from_chars reads past all the digits even when the
    // value does not fit. "99999999999999999999" therefore ends at the end and becomes the largest
    // long long, while "99999999999999999999x" is not a number.
    if (ptr != end || text.empty()) return false;
    if (ec == std::errc::result_out_of_range) {
        // An overflow does not say in which direction, so the sign is taken from the text.
        out = text[0] == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
        return true;
    }
    return ec == std::errc();
}

// Empty when `path` names a regular file this process can read.
std::string InputFileFault(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes. The results of this
    // function and the next are worded to follow the option and its path in a sentence.
    if (::stat(path.c_str(), &st) != 0) return "cannot be read: " + std::string(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (::access(path.c_str(), R_OK) != 0) return "cannot be read: " + std::string(std::strerror(errno));
    return {};
}

// Empty when `path` can be written as a file: an existing regular file, or a new name in an existing
// folder.
std::string OutputFileFault(const std::string& path) {
    struct stat st {};
    // Any failure of stat is taken to mean a new name, and the decision then falls to the folder.
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
        if (!S_ISREG(st.st_mode)) return "is not a regular file";
        if (::access(path.c_str(), W_OK) != 0)
            return "cannot be written: " + std::string(std::strerror(errno));
        return {};
    }
    // A bare name such as "out.json" has no parent path and means the current folder;
    // "shots/a.png" gives "shots".
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    // Nothing is created by this check; neither the file nor a missing folder.
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "is in a folder that does not exist";
    return {};
}

}  // namespace

// The limits and defaults in this text are typed by hand. A change to kMaxSeconds, kMaxFrames, the
// window size or the other defaults in Options has to be repeated here.
std::string UsageText() {
    return "Usage: snowbridge [options]\n"
           "\n"
           "Snowbridge: roll a snowball, build your bridge, race to the end island.\n"
           "\n"
           "Options:\n"
           "  --help              show this text and exit\n"
           "  --headless          no window, no sound: the game on a fixed 60 Hz step, as fast as it goes\n"
           "  --size WxH          window size (default 540x1170)\n"
           "  --render-scale S    draw the 3D view at S (0.25 to 1) of the screen's resolution; the UI "
           "stays\n"
           "                      sharp (default: chosen from how long frames take)\n"
           "  --screenshot FILE   write the last frame as PNG to FILE (a hidden window when there is no "
           "display)\n"
           "  --screenshot-at T   write the frame at T seconds instead, then stop\n"
           "  --seconds S         stop after S seconds of game time (at most 10000000)\n"
           "  --frames N          stop after N frames (at most 600000000)\n"
           "  --seed N            seed of the random generator (default 1; a window run draws a new one and "
           "prints it)\n"
           "  --prefs-dir DIR     folder of the preference store (default: the user's data folder)\n"
           "  --level N           start at saved level N (0 to 999999; stored as the saved level)\n"
           "  --dump-course FILE  build the level's course, write it as JSON to FILE and exit\n"
           "  --autoplay          a bot holds the joystick for the player\n"
           "  --script FILE       play timed input from FILE (see the README)\n"
           "  --summary-json FILE on exit, write what happened in the last race that ended as JSON\n"
           "  --dump-ui FILE      write the screen's controls as JSON to FILE at the end (or at "
           "--screenshot-at)\n"
           "  --offline           the device reports no network connection\n"
           "  --dev               developer mode for this run (level strip, test panel)\n"
           "  --analytics FILE    append the analytics events to FILE (default: analytics.jsonl in the data "
           "folder)\n"
           "  --remote-config FILE  remote configuration over the shipped one (default: remote-config.json "
           "in the\n"
           "                      user's config folder, if there is one)\n"
           "  --stats             at exit, print frames, frames a second, frame times (median, p95, p99, "
           "worst)\n"
           "                      and the draws and triangles of a frame\n"
           "  --simulate N        play N bot races per level, several at once, and print a table per level\n"
           "                      (seeds --seed to --seed+N-1, each the race of --headless --autoplay --seed "
           "S)\n"
           "  --levels A-B        the levels to simulate, as in --level (default 0)\n"
           "  --jobs J            races at once (default: one per hardware thread)\n"
           "  --simulate-json FILE  also write the simulation's results as JSON to FILE\n";
}

// An option given twice keeps its last value. On an error the options hold whatever was read up to
// that point.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as an option. The next argument is
        // taken whatever it looks like: "--script --dev" names a file called "--dev". When there
        // is none, the error is already set and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a mistake elsewhere on the line is still reported
            // alongside a request for help.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return r;
            // The comma expression sets the error and then yields r as the value to return; the
            // other checks use the same form.
            if (!ParseSeconds(v, s))
                return r.error = "--seconds needs a number of seconds, not '" + v + "'", r;
            // Kept apart from the number check so that the message can say the value was
            // understood but too large.
            if (s > kMaxSeconds)
                return r.error = "--seconds " + v + " is longer than a run can go (at most 10000000)", r;
            o.seconds = s;
        } else if (a == "--frames") {
            std::int64_t n = 0;
            if (!value(v)) return r;
            // The signed type lets "-1" be read and then turned down by the sign test.
            if (!ParseNumber(v, n) || n < 0)
                return r.error = "--frames needs a whole number, not '" + v + "'", r;
            if (n > kMaxFrames)
                return r.error = "--frames " + v + " is more than a run can go (at most " +
                                 std::to_string(kMaxFrames) + ")",
                       r;
            o.frames = n;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!value(v)) return r;
            // The unsigned type refuses "-1" in the parser itself and takes the full 64-bit range.
            if (!ParseNumber(v, n)) return r.error = "--seed needs a whole number, not '" + v + "'", r;
            o.seed = n;
            // Needed because an explicit "--seed 1" leaves the same number as the default.
            o.seedGiven = true;
        } else if (a == "--prefs-dir") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--prefs-dir needs a folder", r;
            o.prefsDir = v;
        } else if (a == "--level") {
            long long n = 0;
            if (!value(v)) return r;
            // ParseWhole rather than ParseNumber, so a level too large even for long long is
            // brought into range instead of refused.
            if (!ParseWhole(v, n)) return r.error = "--level needs a level number from 0, not '" + v + "'", r;
            o.level = StoredLimits::ClampLevel(n);
            // A level changed by the clamp is no error: the run goes on, and the note gives both
            // the text as typed and the level used. "--level -3" ends up here.
            if (*o.level != n)
                r.clamped.push_back("--level " + v + " is outside 0 to " +
                                    std::to_string(StoredLimits::kMaxLevel) + "; playing level " +
                                    std::to_string(*o.level));
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--script") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--script needs a file name", r;
            o.script = v;
        } else if (a == "--analytics") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--analytics needs a file name", r;
            o.analytics = v;
        } else if (a == "--remote-config") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--remote-config needs a file name", r;
            o.remoteConfig = v;
        } else if (a == "--summary-json") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--summary-json needs a file name", r;
            o.summaryJson = v;
        } else if (a == "--size") {
            if (!value(v)) return r;
            const std::size_t x = v.find('x');
            int w = 0, h = 0;
            // The missing "x" is tested first, since the substrings depend on its position.
            // "540x1170" splits into 540 and 1170; in "540x1170x2" the second part is "1170x2",
            // which is not a whole number.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                return r.error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '" + v + "'", r;
            o.width = w;
            o.height = h;
        } else if (a == "--render-scale") {
            double s = 0;
            if (!value(v)) return r;
            // ParseSeconds serves here as a plain reader of finite decimals; the range test then
            // narrows it to the scales allowed.
            if (!ParseSeconds(v, s) || s < 0.25 || s > 1.0)
                return r.error = "--render-scale needs a number from 0.25 to 1, not '" + v + "'", r;
            o.renderScale = static_cast<float>(s);
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--screenshot needs a file name", r;
            o.screenshot = v;
        } else if (a == "--screenshot-at") {
            double s = 0;
            if (!value(v)) return r;
            if (!ParseSeconds(v, s))
                return r.error = "--screenshot-at needs a number of seconds, not '" + v + "'", r;
            // The same limit as for --seconds, since a frame beyond the longest run would never be
            // drawn.
            if (s > kMaxSeconds)
                return r.error = "--screenshot-at " + v + " is later than a run can go (at most 10000000)", r;
            o.screenshotAt = s;
        } else if (a == "--dump-ui") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--dump-ui needs a file name", r;
            o.dumpUi = v;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--dump-course") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--dump-course needs a file name", r;
            o.dumpCourse = v;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (const Took took = TakeSimulateOption(args, i, o.simulate, r.error); took != Took::No) {
            // An error from the simulation options is returned as it stands, through the r.error
            // handed to the call.
            if (took == Took::Error) return r;
        } else {
            // Reached only when neither the chain above nor the simulation options took the
            // argument, so a stray word without dashes ends here too.
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    // Either kind of output is enough, because the time applies to the screenshot and to the dump
    // of the controls.
    if (o.screenshotAt && o.screenshot.empty() && o.dumpUi.empty())
        return r.error = "--screenshot-at needs --screenshot FILE or --dump-ui FILE", r;
    // Files are checked before anything runs, so a bad name costs no race.
    if (!o.script.empty())
        if (const std::string fault = InputFileFault(o.script); !fault.empty())
            return r.error = "--script " + o.script + " " + fault, r;
    // Each path is paired with its option's name so that one loop can check them all and still say
    // which was wrong. An empty path means the option was not given.
    const std::pair<const char*, const std::string*> outputs[] = {{"--dump-course", &o.dumpCourse},
                                                                  {"--summary-json", &o.summaryJson},
                                                                  {"--screenshot", &o.screenshot},
                                                                  {"--dump-ui", &o.dumpUi},
                                                                  {"--simulate-json", &o.simulate.json}};
    for (const auto& [name, path] : outputs)
        if (!path->empty())
            if (const std::string fault = OutputFileFault(*path); !fault.empty())
                return r.error = std::string(name) + " " + *path + " " + fault, r;
    if (!o.prefsDir.empty()) {
        struct stat st {};
        // A folder that does not exist yet is accepted; only an existing path that is something
        // else is refused.
        if (::stat(o.prefsDir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            return r.error = "--prefs-dir " + o.prefsDir + " is not a folder", r;
    }
    // Runs on the finished options, since a clash can involve settings from anywhere on the line.
    if (const std::string clash = CheckSimulateOptions(o); !clash.empty()) return r.error = clash, r;
    if (o.autoplay && !o.script.empty())
        r.error = "--autoplay and --script both steer the player; choose one";
    return r;
}

}  // namespace snowbridge::app
