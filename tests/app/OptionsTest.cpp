/*
 * Runs app::ParseOptions on hand-written argument lists and compares the error text, the clamped
 * entries and the option values it returns; no race is started. The fixture makes real files on
 * disk, because the file options are judged by what the path leads to. The other tests need no
 * files and go through number limits and the options of --simulate. Most checks are tables of
 * cases, where an empty expected error means that the arguments must be accepted.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace snowbridge {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own with one readable file, one folder and one FIFO in it.
class OptionsFilesTest : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder. An earlier process may have had the same id and left its folder behind, so
    // that is cleared first. The FIFO depends on this too, since mkfifo fails on a path that
    // exists.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sb_options_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before a test looks at it.
        std::ofstream(dir / "script.txt") << "0 down 0.5 0.5\n";
        ::mkfifo((dir / "fifo").c_str(), 0644);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Joins the name to the folder without looking at the disk, so it also gives paths that are
    // meant to be missing.
    std::string At(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

// Files that are read must exist, while a file to be written may be new as long as its folder is
// there. The preferences folder may be new as well. The FIFO has a case of its own because opening
// one to read normally waits until something writes to it.
TEST_F(OptionsFilesTest, EveryFileOptionRefusesAFolderOrAFileItCannotUse) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the command line's file checks are the desktop's (permissions, FIFOs)";
#endif
    struct Case {
        std::vector<std::string> args;
        const char* fault;  // Empty: accepted.
    };
    const Case cases[] = {
        {{"--script", At("script.txt")}, ""},
        {{"--script", At("folder")}, "is a folder"},
        {{"--script", At("missing.txt")}, "cannot be read"},
        {{"--script", At("fifo")}, "not a regular file"},
        {{"--summary-json", At("new.json")}, ""},
        {{"--summary-json", At("folder")}, "is a folder"},
        {{"--summary-json", At("nowhere/new.json")}, "does not exist"},
        {{"--dump-course", At("folder")}, "is a folder"},
        {{"--screenshot", At("folder")}, "is a folder"},
        {{"--prefs-dir", At("script.txt")}, "is not a folder"},
        {{"--prefs-dir", At("not-yet")}, ""},
    };
    for (const Case& c : cases) {
        const app::ParseResult r = app::ParseOptions(c.args);
        // An empty fault needs its own branch: searching for an empty string succeeds in any text,
        // so an accepted case would pass even with an error.
        if (*c.fault == '\0') {
            EXPECT_EQ(r.error, "") << c.args[0] << " " << c.args[1];
        } else {
            EXPECT_NE(r.error.find(c.fault), std::string::npos) << c.args[1] << " gave: " << r.error;
            EXPECT_NE(r.error.find(c.args[1]), std::string::npos) << "the error names the file: " << r.error;
        }
    }
}

// A number past the limit is refused for --seconds, --frames and --render-scale, but a whole
// number for --level is moved to the nearest end of 0 to 999999 and reported in clamped. So
// 1000000 becomes 999999 and -1 becomes 0, even with more digits than 64 bits can hold, while 1e3
// and an empty text are refused.
TEST(OptionsTest, NumbersOutsideWhatTheRunCanHonourAreRefusedOrClamped) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // Empty: accepted.
        int level;          // -1: no level given.
        bool clamped;
    };
    // The limits are tried from both sides: 10000000 seconds pass and 10000001 do not.
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds. Both ends of the
    // render scale, 0.25 and 1, are accepted.
    const Case cases[] = {
        {{"--seconds", "2e17"}, "--seconds", -1, false},
        {{"--seconds", "10000001"}, "--seconds", -1, false},
        {{"--seconds", "10000000"}, "", -1, false},
        {{"--frames", "600000001"}, "--frames", -1, false},
        {{"--frames", "9223372036854775808"}, "--frames", -1, false},
        {{"--frames", "600000000"}, "", -1, false},
        {{"--screenshot-at", "1e300", "--screenshot", "x.png"}, "--screenshot-at", -1, false},
        {{"--level", "999999"}, "", 999999, false},
        {{"--level", "1000000"}, "", 999999, true},
        {{"--level", "2147483647"}, "", 999999, true},
        {{"--level", "99999999999999999999999"}, "", 999999, true},
        {{"--level", "-1"}, "", 0, true},
        {{"--level", "-99999999999999999999999"}, "", 0, true},
        {{"--level", "1e3"}, "--level", -1, false},
        {{"--render-scale", "0.2"}, "--render-scale", -1, false},
        {{"--render-scale", "1.5"}, "--render-scale", -1, false},
        {{"--render-scale", "half"}, "--render-scale", -1, false},
        {{"--render-scale", "0.25"}, "", -1, false},
        {{"--render-scale", "1"}, "", -1, false},
        {{"--level", ""}, "--level", -1, false},
    };
    for (const Case& c : cases) {
        const app::ParseResult r = app::ParseOptions(c.args);
        const std::string what = c.args[0] + " " + c.args[1];
        if (*c.error == '\0') {
            EXPECT_EQ(r.error, "") << what;
        } else {
            // The expected text is the option's name, so an error about another option does not
            // pass.
            EXPECT_NE(r.error.find(c.error), std::string::npos) << what << " gave: " << r.error;
        }
        // Accepted levels start at 0, so -1 is free to mean that the level is not compared.
        if (c.level >= 0) {
            EXPECT_EQ(r.options.level, c.level) << what;
        }
        // Checked for refused cases too: they must leave no clamped entry.
        EXPECT_EQ(r.clamped.size(), c.clamped ? 1u : 0u) << what;
    }
}

TEST(OptionsTest, SimulateTakesRacesLevelsAndJobs) {
    const app::ParseResult r =
        app::ParseOptions({"--simulate", "25", "--levels", "2-7", "--jobs", "3", "--seed", "40"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.simulate.racesPerLevel, 25);
    EXPECT_EQ(r.options.simulate.firstLevel, 2);
    EXPECT_EQ(r.options.simulate.lastLevel, 7);
    EXPECT_EQ(r.options.simulate.jobs, 3);
    EXPECT_EQ(r.options.seed, 40u);
    // One level alone, and no --levels at all (the first level), are ranges too.
    const app::ParseResult one = app::ParseOptions({"--simulate", "1", "--levels", "9"});
    ASSERT_EQ(one.error, "");
    // A single number fills both ends of the range, so 9 means 9 to 9.
    EXPECT_EQ(one.options.simulate.firstLevel, 9);
    EXPECT_EQ(one.options.simulate.lastLevel, 9);
    const app::ParseResult none = app::ParseOptions({"--simulate", "1"});
    ASSERT_EQ(none.error, "");
    EXPECT_EQ(none.options.simulate.firstLevel, 0);
    EXPECT_EQ(none.options.simulate.lastLevel, 0);
    EXPECT_EQ(none.options.simulate.jobs, 0) << "0 stands for one job per hardware thread";
}

TEST(OptionsTest, SimulateRefusesBadCountsRangesAndOptionsThatWouldChangeTheRace) {
    struct Case {
        std::vector<std::string> args;
        const char* says;  // A part of the error.
    };
    // The last two cases fail on combined values that are each fine alone. 1000000 races on the 11
    // levels 0 to 10 make 11000000, over the limit of 10000000. Seed 18446744073709551614 is 2^64
    // - 2, so only it and the next number fit in 64 bits, and a third seed does not.
    const Case cases[] = {
        {{"--simulate", "0"}, "--simulate needs a number of races per level from 1"},
        {{"--simulate", "-4"}, "--simulate needs a number of races per level from 1"},
        {{"--simulate", "ten"}, "not 'ten'"},
        {{"--simulate", "10000001"}, "from 1 to 10000000"},
        {{"--simulate"}, "--simulate needs a value"},
        {{"--simulate", "5", "--levels", "x"},
         "--levels needs a range of levels FIRST-LAST such as 0-9, not 'x'"},
        {{"--simulate", "5", "--levels", "3-"}, "not '3-'"},
        {{"--simulate", "5", "--levels", "1-2-3"}, "not '1-2-3'"},
        {{"--simulate", "5", "--levels", "-1-4"}, "levels start at 0"},
        {{"--simulate", "5", "--levels", "9-3"}, "--levels 9-3 ends before it starts"},
        {{"--simulate", "5", "--levels", "0-1000000"}, "goes past the last level, 999999"},
        {{"--simulate", "5", "--jobs", "0"},
         "--jobs needs a number of races at once from 1 to 1024, not '0'"},
        {{"--simulate", "5", "--jobs", "2000"}, "not '2000'"},
        {{"--simulate", "5", "--simulate-json", ""}, "--simulate-json needs a file name"},
        {{"--levels", "0-3"}, "--levels goes with --simulate N"},
        {{"--jobs", "2"}, "--jobs goes with --simulate N"},
        {{"--simulate-json", "out.json"}, "--simulate-json goes with --simulate N"},
        {{"--simulate", "5", "--prefs-dir", "/tmp/x"}, "--prefs-dir does not go with it"},
        {{"--simulate", "5", "--summary-json", "s.json"}, "--summary-json does not go with it"},
        {{"--simulate", "5", "--level", "3"}, "--level (use --levels)"},
        {{"--simulate", "5", "--seconds", "3"}, "--seconds does not go with it"},
        {{"--simulate", "5", "--stats"}, "--stats does not go with it"},
        {{"--simulate", "1000000", "--levels", "0-10"}, "more than 10000000 races"},
        {{"--simulate", "3", "--seed", "18446744073709551614"}, "leaves no room for 3 seeds"},
    };
    for (const Case& c : cases) {
        const app::ParseResult r = app::ParseOptions(c.args);
        // The whole command is joined for the message because a case may hold one argument only,
        // as the lone --simulate does, and args[1] would then be out of range.
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_NE(r.error.find(c.says), std::string::npos) << line << "gave: '" << r.error << "'";
    }
    // The largest seed range that still fits is fine.
    EXPECT_EQ(app::ParseOptions({"--simulate", "2", "--seed", "18446744073709551614"}).error, "");
}

}  // namespace
}  // namespace snowbridge
