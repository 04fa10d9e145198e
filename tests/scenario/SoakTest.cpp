// The soak: whole races with the bot over levels 0 to 60, each its own process, so that under the
// sanitizers any report ends the race that caused it. A race must end with a winner, exit 0, and log no
// error at all (an exception caught by the failure policy is an error line too).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Subprocess.h"

namespace snowbridge {
namespace {

namespace fs = std::filesystem;

class SoakTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        char name[] = "/tmp/sb_soak_XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_P(SoakTest, AWholeRaceEndsWithAWinnerAndNoErrorOrSanitizerReport) {
    const int level = GetParam();
    testing::ChildRun run;
    const std::string summary = (root / "summary.json").string();
    run.args = {"--headless",     "--autoplay",
                "--level",        std::to_string(level),
                "--seed",         std::to_string(level * 7 + 3),
                "--summary-json", summary,
                "--prefs-dir",    (root / "data").string()};
    run.timeoutSeconds = 300;
    const testing::ChildResult r = testing::RunChild(SNOWBRIDGE_EXE, run, root.string());
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("error"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    const auto s = nlohmann::json::parse(testing::Slurp(summary), nullptr, false);
    ASSERT_FALSE(s.is_discarded()) << "no summary: " << r.err;
    EXPECT_EQ(s["level"], level);
    EXPECT_FALSE(s["winner"].is_null()) << "a race without a winner at level " << level;
}

INSTANTIATE_TEST_SUITE_P(Levels, SoakTest, ::testing::Range(0, 61, 2));

}  // namespace
}  // namespace snowbridge
