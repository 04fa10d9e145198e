/*
 * Follows the state a page would read, from loading through home to the race, and the offline
 * screen when there is no network. Positions come as fractions of the screen counted from the top,
 * so the tests turn them back into pixels counted from the bottom before touching. The StartGame
 * tests then check how options, data folder and device become an engine, each in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppSetup.h"
#include "app/GameState.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/InputField.h"
#include "progress/DataManager.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace snowbridge::testing {
namespace {

namespace fs = std::filesystem;

// A page waits on these words: loading until the home screen can take a press, then home with the start
// button where a press starts the race, then race.
TEST(GameStateTest, GoesFromLoadingToHomeToRaceAndTheButtonIsWhereAPressStartsIt) {
    engine::Engine engine(SeededConfig(3));
    StartApp(engine);
    // Read before any frame has run: the state must make sense at once.
    EXPECT_EQ(app::ReadGameState(engine).screen, "loading");
    app::GameState s;
    // Waits up to 900 frames and stops at the first one that offers the button. Checking the
    // screen's name each time also catches a wrong word that shows for a single frame.
    for (int i = 0; i < 900 && !s.startButton; ++i) {
        engine.Step();
        s = app::ReadGameState(engine);
        ASSERT_TRUE(s.screen == "loading" || s.screen == "home") << s.screen;
    }
    ASSERT_TRUE(s.startButton) << "the start button never took a press";
    EXPECT_EQ(s.screen, "home");
    EXPECT_GT(s.startButton->y, 0.5f) << "counted from the top, and start sits low";

    // A press on the name field focuses it; what is typed there is the saved name.
    ASSERT_TRUE(s.nameField);
    // Nothing is saved yet, though the field already shows a name: typing Ann below gives
    // PlayerAnn.
    EXPECT_EQ(s.name, "");
    // The touch needs pixels with y up: a field 0.8 of the way down lies at (1 - 0.8) * 1170 =
    // 234.
    const engine::Vec2 field{s.nameField->x * 540.f, (1.f - s.nameField->y) * 1170.f};
    engine.input().TouchDown(0, field);
    engine.Step();
    engine.input().TouchUp(0, field);
    engine.Step();
    // TypeText and Submit name no field, so the right one must have the focus before they are
    // called.
    ASSERT_NE(engine::InputField::focused(), nullptr);
    engine::InputField::TypeText("Ann");
    engine::InputField::Submit();
    engine.Step();
    EXPECT_EQ(app::ReadGameState(engine).name, "PlayerAnn") << "the caret starts after the name shown";

    // The fraction back into the screen's pixels (y up), as a page turns it into a touch.
    const engine::Vec2 at{s.startButton->x * 540.f, (1.f - s.startButton->y) * 1170.f};
    engine.input().TouchDown(0, at);
    engine.Step();
    engine.input().TouchUp(0, at);
    // The change of screen may take some frames; the loop ends as soon as home is left, or after
    // 120.
    for (int i = 0; i < 120 && app::ReadGameState(engine).screen == "home"; ++i) engine.Step();
    const app::GameState racing = app::ReadGameState(engine);
    EXPECT_EQ(racing.screen, "race");
    EXPECT_FALSE(racing.startButton);
    EXPECT_EQ(racing.ToJson()["startButton"], nullptr);

    // The racer stands inside the camera's picture, which lies on the screen.
    ASSERT_TRUE(racing.view);
    ASSERT_TRUE(racing.player);
    // x and y are the picture's corner, z and w its width and height, all as fractions of the
    // screen. The small allowance below is for rounding in the sums.
    const engine::Vec4 v = *racing.view;
    EXPECT_GE(v.x, 0.f);
    EXPECT_GE(v.y, 0.f);
    EXPECT_LE(v.x + v.z, 1.f + 1e-5f);
    EXPECT_LE(v.y + v.w, 1.f + 1e-5f);
    // Across, the racer must be in the middle half of the picture; down, in the lower half, since
    // y grows downwards here.
    EXPECT_GT(racing.player->x, v.x + v.z * 0.25f);
    EXPECT_LT(racing.player->x, v.x + v.z * 0.75f);
    EXPECT_GT(racing.player->y, v.y + v.w * 0.5f) << "the camera looks down on the racer from behind";
    EXPECT_LT(racing.player->y, v.y + v.w);
    EXPECT_EQ(racing.ToJson()["player"].size(), 2u);
    ASSERT_TRUE(racing.playerPosition);
    EXPECT_EQ(racing.ToJson()["playerPosition"][2].get<float>(), racing.playerPosition->z);
}

TEST(GameStateTest, ReadsTheSavedLevelAndGoldAndTheNoNetworkPanel) {
    engine::EngineConfig config = SeededConfig(1);
    auto device = std::make_unique<engine::HeadlessDevice>();
    // Set before the device is moved into the config, because this pointer is empty afterwards.
    device->forceReachability(engine::NetworkReachability::NotReachable);
    config.device = std::move(device);
    engine::Engine engine(std::move(config));
    // Written once the engine exists but before the app starts, so that starting up finds level 6
    // already saved.
    engine::PlayerPrefs::SetInt("Level", 6);
    StartApp(engine);
    // 360 frames give loading the time to run into the missing network.
    engine.RunFrames(60 * 6);
    const app::GameState s = app::ReadGameState(engine);
    EXPECT_EQ(s.screen, "offline");
    EXPECT_EQ(s.level, 6);
    ASSERT_NE(DataManager::Instance(), nullptr);
    // Compared with the live player data rather than a fixed sum, so a change to the starting gold
    // does not break the test.
    EXPECT_EQ(s.gold, DataManager::Instance()->playerData.coinCollected);
    const nlohmann::ordered_json j = s.ToJson();
    EXPECT_EQ(j["screen"], "offline");
    EXPECT_EQ(j["level"], 6);
}

class StartGameTest : public ::testing::Test {
  protected:
    ::snowbridge::testing::TempFolder folder_{"sb_start"};
    // Must stay below folder_: members are set up in the order they are declared, and this one
    // reads it.
    fs::path dir = folder_.path();
};

TEST_F(StartGameTest, MakesTheEngineWithTheOptionsAndLoadsTheFirstScene) {
    app::Options o;
    o.seed = 9;
    o.level = 4;
    o.width = 360;
    o.height = 780;
    o.offline = true;
    // The device is handed over without a size or network setting, so the values checked below
    // have to arrive through the options.
    app::GameStart start = app::StartGame(o, dir / "data", std::make_unique<engine::HeadlessDevice>());
    ASSERT_TRUE(start.engine);
    ASSERT_TRUE(start.content);
    engine::Engine& engine = *start.engine;
    EXPECT_EQ(engine.device().screenWidth(), 360);
    EXPECT_EQ(engine.device().screenHeight(), 780);
    EXPECT_FALSE(engine.device().isOnline());
    // The level option ends up in the saved settings, the same place the game reads its level
    // from.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level"), 4);
    EXPECT_EQ(engine.prefs().path(), (dir / "data" / "prefs.json").string());
    EXPECT_EQ(app::ReadGameState(engine).screen, "loading");
}

TEST_F(StartGameTest, OnlyAHeadlessRunWithNothingToPictureHasNoView) {
    struct Case {
        bool headless;
        const char* screenshot;
        const char* dumpUi;
        bool view;
    };
    // A view is needed to show the game or to picture it, so only headless with both file names
    // empty goes without. The last two cases set one file name each, to show that either is
    // enough.
    for (const Case c : {Case{false, "", "", true}, Case{true, "", "", false},
                         Case{true, "shot.png", "", true}, Case{true, "", "ui.json", true}}) {
        app::Options o;
        o.headless = c.headless;
        o.screenshot = c.screenshot;
        o.dumpUi = c.dumpUi;
        // Each start is destroyed at the end of its turn, before the next one opens the same data
        // folder.
        app::GameStart start = app::StartGame(o, dir / "data", std::make_unique<engine::HeadlessDevice>());
        ASSERT_TRUE(start.engine);
        EXPECT_EQ(start.engine->hasView(), c.view)
            << "headless " << c.headless << " screenshot '" << c.screenshot << "' dump '" << c.dumpUi << "'";
    }
}

TEST_F(StartGameTest, AFileWhereTheDataFolderGoesIsAnError) {
    // A plain file cannot hold a folder, so the path below it cannot be made. The failure must
    // come back as a start without an engine, not as an exception.
    std::ofstream(dir / "taken") << "x";
    app::GameStart start =
        app::StartGame(app::Options{}, dir / "taken" / "data", std::make_unique<engine::HeadlessDevice>());
    EXPECT_FALSE(start.engine);
}

}  // namespace
}  // namespace snowbridge::testing
