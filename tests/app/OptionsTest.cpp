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
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sb_options_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        std::ofstream(dir / "script.txt") << "0 down 0.5 0.5\n";
        ::mkfifo((dir / "fifo").c_str(), 0644);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string At(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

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
        if (*c.fault == '\0') {
            EXPECT_EQ(r.error, "") << c.args[0] << " " << c.args[1];
        } else {
            EXPECT_NE(r.error.find(c.fault), std::string::npos) << c.args[1] << " gave: " << r.error;
            EXPECT_NE(r.error.find(c.args[1]), std::string::npos) << "the error names the file: " << r.error;
        }
    }
}

TEST(OptionsTest, NumbersOutsideWhatTheRunCanHonourAreRefusedOrClamped) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // Empty: accepted.
        int level;          // -1: no level given.
        bool clamped;
    };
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
            EXPECT_NE(r.error.find(c.error), std::string::npos) << what << " gave: " << r.error;
        }
        if (c.level >= 0) {
            EXPECT_EQ(r.options.level, c.level) << what;
        }
        EXPECT_EQ(r.clamped.size(), c.clamped ? 1u : 0u) << what;
    }
}

}  // namespace
}  // namespace snowbridge
