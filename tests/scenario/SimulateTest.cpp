// The balance simulator and --stats, through the real executable: the same seeds give the same table
// and JSON on every run and for any number of jobs, each simulated race is exactly the plain headless
// bot race of its seed, and nothing lands in the user's data folder or is left in the temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/Subprocess.h"

namespace snowbridge {
namespace {

namespace fs = std::filesystem;

class SimulateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/sb_simulate_XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        fs::create_directories(root / "home");
        fs::create_directories(root / "tmp");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The game with its own home, data and temporary folders, so the test can see what it leaves there.
    testing::ChildResult Game(std::vector<std::string> args, bool window = false) const {
        testing::ChildRun run;
        run.args = std::move(args);
        run.env = {{"HOME", (root / "home").string()},
                   {"XDG_DATA_HOME", std::nullopt},
                   {"XDG_CONFIG_HOME", std::nullopt},
                   {"TMPDIR", (root / "tmp").string()}};
#ifdef SNOWBRIDGE_SANITIZED
        // Mesa's software driver leaves a few allocations at exit, from a library already unloaded, that
        // the leak checker can neither name nor suppress; every other check stays on.
        const char* asan = std::getenv("ASAN_OPTIONS");
        if (window) run.env.push_back({"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"});
#else
        (void)window;
#endif
        run.timeoutSeconds = 300;
        return testing::RunChild(SNOWBRIDGE_EXE, run, root.string());
    }
    static nlohmann::ordered_json Json(const fs::path& file) {
        return nlohmann::ordered_json::parse(testing::Slurp(file.string()), nullptr, false);
    }
    fs::path root;
};

TEST_F(SimulateTest, TheSameSeedsGiveTheSameTableOnEveryRunAndForAnyNumberOfJobs) {
    // Levels 4 and 5: a hand-made course and a generated one.
    const std::vector<std::string> base = {"--simulate", "5", "--levels", "4-5", "--seed", "11"};
    struct Run {
        const char* jobs;
        std::string out;
        std::string json;
    } runs[] = {{"1", {}, {}}, {"4", {}, {}}, {"4", {}, {}}};
    for (Run& r : runs) {
        std::vector<std::string> args = base;
        const fs::path json =
            root / (std::string("sim-") + r.jobs + "-" + std::to_string(&r - runs) + ".json");
        args.insert(args.end(), {"--jobs", r.jobs, "--simulate-json", json.string()});
        const testing::ChildResult res = Game(args);
        ASSERT_EQ(res.exitCode, 0) << res.err;
        EXPECT_EQ(res.err.find("error"), std::string::npos) << res.err;
        // The progress and the timing go to the error stream; the table alone to the output.
        EXPECT_NE(res.err.find("simulate: 10 of 10 races"), std::string::npos) << res.err;
        EXPECT_NE(res.err.find("simulate: 10 races in"), std::string::npos) << res.err;
        EXPECT_EQ(res.out.find("simulate:"), std::string::npos) << res.out;
        r.out = res.out;
        r.json = testing::Slurp(json.string());
    }
    EXPECT_NE(runs[0].out.find("5 bot races per level, seeds 11 to 15"), std::string::npos) << runs[0].out;
    EXPECT_NE(runs[0].out.find("player wins"), std::string::npos) << runs[0].out;
    EXPECT_NE(runs[0].out.find("multipliers paid"), std::string::npos) << runs[0].out;
    for (const Run& r : runs) {
        EXPECT_EQ(r.out, runs[0].out) << "--jobs " << r.jobs;
        EXPECT_EQ(r.json, runs[0].json) << "--jobs " << r.jobs;
    }
    EXPECT_TRUE(fs::is_empty(root / "home")) << "the simulator wrote in the user's folders";
    EXPECT_TRUE(fs::is_empty(root / "tmp")) << "the races' folders were left behind";
}

TEST_F(SimulateTest, EachSimulatedRaceIsThePlainHeadlessRaceOfItsSeed) {
    const fs::path json = root / "sim.json";
    const testing::ChildResult sim =
        Game({"--simulate", "3", "--levels", "2-3", "--seed", "5", "--simulate-json", json.string()});
    ASSERT_EQ(sim.exitCode, 0) << sim.err;
    const nlohmann::ordered_json report = Json(json);
    ASSERT_FALSE(report.is_discarded());
    ASSERT_EQ(report["races"].size(), 6u);
    int wins = 0;
    for (const auto& race : report["races"]) {
        const int level = race["level"];
        const std::uint64_t seed = race["seed"];
        const fs::path summaryFile =
            root / ("plain-" + std::to_string(level) + "-" + std::to_string(seed) + ".json");
        const testing::ChildResult plain = Game({"--headless", "--autoplay", "--level", std::to_string(level),
                                                 "--seed", std::to_string(seed), "--prefs-dir",
                                                 (root / ("data-" + summaryFile.stem().string())).string(),
                                                 "--summary-json", summaryFile.string()});
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        nlohmann::ordered_json expected = Json(summaryFile);
        ASSERT_TRUE(expected.is_object());
        // The simulator keeps the number of events, not the list.
        nlohmann::ordered_json compact = nlohmann::ordered_json::object();
        for (const auto& [key, value] : expected.items()) {
            if (key == "events")
                compact["eventCount"] = value.size();
            else
                compact[key] = value;
        }
        EXPECT_EQ(race.dump(), compact.dump()) << "level " << level << " seed " << seed;
        if (race["winner"] == 0) ++wins;
    }
    int counted = 0;
    for (const auto& l : report["perLevel"]) counted += l["playerWins"].get<int>();
    EXPECT_EQ(counted, wins);
}

TEST_F(SimulateTest, StatsPrintFramesTimesAndDrawsInTheirShape) {
    const std::regex frames(R"(stats: \d+ frames in \d+\.\d\d s, \d+\.\d frames a second\n)");
    const std::regex times(
        R"(stats: frame time ms: median \d+\.\d\d, p95 \d+\.\d\d, p99 \d+\.\d\d, worst \d+\.\d\d\n)");
    const std::regex drawn(
        R"(stats: per frame: draws \d+\.\d \(most \d+\), triangles \d+ \(most \d+\), over (\d+) drawn frames\n)");
    const testing::ChildResult headless =
        Game({"--headless", "--frames", "90", "--prefs-dir", (root / "d1").string(), "--stats"});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_NE(headless.out.find("stats: 90 frames in "), std::string::npos) << headless.out;
    EXPECT_TRUE(std::regex_search(headless.out, frames)) << headless.out;
    EXPECT_TRUE(std::regex_search(headless.out, times)) << headless.out;
    EXPECT_NE(headless.out.find("stats: per frame: nothing drawn"), std::string::npos) << headless.out;

    const testing::ChildResult window =
        Game({"--autoplay", "--seconds", "1", "--screenshot", (root / "shot.png").string(), "--prefs-dir",
              (root / "d2").string(), "--stats"},
             true);
    ASSERT_EQ(window.exitCode, 0) << window.err;
    EXPECT_NE(window.out.find("stats: 60 frames in "), std::string::npos) << window.out;
    EXPECT_TRUE(std::regex_search(window.out, times)) << window.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(window.out, m, drawn)) << window.out;
    EXPECT_EQ(m[1], "60");
    // Without --stats nothing of it shows.
    const testing::ChildResult quiet =
        Game({"--headless", "--frames", "5", "--prefs-dir", (root / "d3").string()});
    EXPECT_EQ(quiet.out.find("stats:"), std::string::npos) << quiet.out;
}

}  // namespace
}  // namespace snowbridge
