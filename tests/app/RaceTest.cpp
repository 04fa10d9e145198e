#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/RaceRun.h"
#include "content/GameContent.h"
#include "engine/input/InputScriptError.h"
#include "support/RaceFixture.h"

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
    const auto path =
        std::filesystem::temp_directory_path() / ("snowbridge-bad-script-" + std::to_string(::getpid()) + ".txt");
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

// In the window nobody presses start for the player: the race waits on the home screen.
TEST(Race, WaitingForStartLeavesTheRaceToTheHomeScreen) {
    engine::Engine engine(testing::SeededConfig(3));
    content::RegisterScenes(engine, testing::SharedContent());
    engine.scenes().LoadSceneNow(0);
    app::RaceSetup setup;
    setup.waitForStart = true;
    setup.frameLimit = 120;
    const app::RaceSummary s = app::PlayRace(engine, setup);
    EXPECT_FALSE(s.winner.has_value());
    ASSERT_TRUE(GameManager::ins);
    EXPECT_TRUE(GameManager::ins->isSetupDone);
    EXPECT_FALSE(GameManager::ins->isGamePlaying);
}

}  // namespace
}  // namespace snowbridge

namespace snowbridge {
namespace {

// The window plays race after race in one engine: a bot that wins the first level turns down the free
// skin offered for it, and the next race is the next level on a freshly loaded scene.
TEST(Race, AfterAWinWithAnOfferTheNextRaceIsTheNextLevel) {
    engine::Engine engine(testing::SeededConfig(1));
    engine::PlayerPrefs::SetInt("Level", 0);
    content::RegisterScenes(engine, testing::SharedContent());
    engine.scenes().LoadSceneNow(0);
    app::RaceSetup setup;
    setup.seed = 1;
    setup.autoplay = true;
    setup.frameLimit = 60 * 240;
    const app::RaceSummary first = app::PlayRace(engine, setup);
    ASSERT_TRUE(first.winner.has_value());
    ASSERT_EQ(*first.winner, 0);
    EXPECT_EQ(first.levelSaved, 1);
    const std::uint64_t firstScene = GameManager::ins ? GameManager::ins->instanceId() : 0;
    const app::RaceSummary second = app::PlayRace(engine, setup);
    ASSERT_TRUE(GameManager::ins);
    EXPECT_NE(GameManager::ins->instanceId(), firstScene) << "the offer was left open and the scene never reloaded";
    EXPECT_EQ(second.level, 1);
    EXPECT_TRUE(second.winner.has_value());
}

}  // namespace
}  // namespace snowbridge
