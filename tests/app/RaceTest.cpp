#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/RaceRun.h"
#include "content/GameContent.h"
#include "engine/input/InputScriptError.h"
#include "support/RaceFixture.h"
#include "ui/CanvasManager.h"

namespace snowbridge {
namespace {

app::RaceSummary Race(int level, std::uint64_t seed, bool autoplay, const std::string& script = {}) {
    return testing::PlayOneRace(level, seed, autoplay, script, 60 * 240);
}

TEST(Race, TheBotWinsTheFirstLevelAndIsPaidForTheKick) {
    const app::RaceSummary s = Race(0, 1, true);
    ASSERT_TRUE(s.winner.has_value());
    EXPECT_EQ(*s.winner, 0);
    ASSERT_TRUE(s.multiplier.has_value());
    EXPECT_GE(*s.multiplier, 1);
    EXPECT_LE(*s.multiplier, 10);
    EXPECT_EQ(s.goldAfter - s.goldBefore, 100 * *s.multiplier);
    EXPECT_EQ(s.levelSaved, 1);
    EXPECT_GT(s.raceSeconds, 15.0);
    EXPECT_LT(s.raceSeconds, 120.0);
    // The ads' impressions come in between; the game's own events open and close the level.
    std::vector<std::string> game;
    for (const auto& e : s.events)
        if (e["name"] != "ad_impression") game.push_back(e["name"]);
    ASSERT_GE(game.size(), 2u);
    EXPECT_EQ(game.front(), "start_level_001");
    EXPECT_EQ(game.back(), "win_level_001");
    EXPECT_EQ(s.soundWin, 1);
    EXPECT_GT(s.soundHyu, 0);  // Building bridges whooshes.
}

TEST(Race, NobodyAtTheStickLosesToTheComputerRacers) {
    const app::RaceSummary s = Race(1, 2, false);
    ASSERT_TRUE(s.winner.has_value());
    EXPECT_GE(*s.winner, 1);
    EXPECT_FALSE(s.multiplier.has_value());
    EXPECT_EQ(s.goldAfter, s.goldBefore);
    EXPECT_EQ(s.levelSaved, 1);  // A loss replays the same level.
}

TEST(Race, SameSeedSameRace) {
    const std::string a = Race(6, 5, true).ToJson().dump();
    const std::string b = Race(6, 5, true).ToJson().dump();
    EXPECT_EQ(a, b);
}

TEST(Race, ABadScriptIsRefusedWithItsLine) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("snowbridge-bad-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << "at 0 joystick 0 1\nat 10 joystick 2 0\n";
    try {
        Race(0, 1, false, path.string());
        FAIL() << "the script was accepted";
    } catch (const engine::InputScriptError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_NE(std::string(e.what()).find("-1 to 1"), std::string::npos) << e.what();
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace snowbridge

namespace snowbridge {
namespace {

// Nobody presses start: the run goes through the loading screen to the home screen and waits there.
TEST(Race, WithoutAPressTheHomeScreenWaits) {
    engine::Engine engine(testing::SeededConfig(3));
    testing::StartApp(engine);
    app::RunSetup setup;
    setup.frameLimit = 60 * 8;
    const app::RaceSummary s = app::PlayRun(engine, setup);
    EXPECT_EQ(s.racesEnded, 0);
    EXPECT_FALSE(s.winner.has_value());
    ASSERT_TRUE(GameManager::ins);
    EXPECT_TRUE(GameManager::ins->isSetupDone);
    EXPECT_FALSE(GameManager::ins->isGamePlaying);
    EXPECT_TRUE(CanvasManager::ins->panelHome->activeInHierarchy());
    EXPECT_EQ(engine.clock().frameCount, 60 * 8);
}

}  // namespace
}  // namespace snowbridge

namespace snowbridge {
namespace {

// One bot plays race after race in one engine: it wins the first level, turns down the free skin
// offered for it, and taps start again on the freshly loaded home screen for the next level. The summary
// tells of the second race alone.
TEST(Race, AfterAWinWithAnOfferTheNextRaceIsTheNextLevel) {
    engine::Engine engine(testing::SeededConfig(1));
    engine::PlayerPrefs::SetInt("Level", 0);
    testing::StartApp(engine);
    app::RunSetup setup;
    setup.seed = 1;
    setup.autoplay = true;
    setup.frameLimit = 60 * 480;
    setup.stopAfterRaces = 2;
    const app::RaceSummary second = app::PlayRun(engine, setup);
    ASSERT_EQ(second.racesEnded, 2);
    EXPECT_EQ(second.level, 1);
    ASSERT_TRUE(second.winner.has_value());
    ASSERT_FALSE(second.events.empty());
    EXPECT_EQ(second.events[0]["name"], "start_level_002")
        << "the first race's events belong to the first race";
}

}  // namespace
}  // namespace snowbridge
