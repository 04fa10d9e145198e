/*
 * Drives the game from outside, as a player or a script would. One test reads the start button's
 * box from the UI dump and presses its centre. The other two write a script to a temporary file,
 * play it through PlayRun and delete it: one must reach the race, the other must be refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/RaceRun.h"
#include "devtools/UiDump.h"
#include "engine/input/InputScriptError.h"
#include "support/GameFixture.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_Loading.h"

namespace snowbridge::testing {
namespace {

// The process id and the counter keep names apart between parallel runs and between calls. The
// unnamed stream closes at the end of its statement, so the text is on disk before the path is
// returned. Deleting the file is left to the caller.
std::filesystem::path ScriptFile(const std::string& text) {
    static int n = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("snowbridge-flow-" + std::to_string(::getpid()) + "-" + std::to_string(++n) + ".txt");
    std::ofstream(path) << text;
    return path;
}

// The result points into `dump` and is good only as long as that lives; null means no node has the
// path.
const nlohmann::ordered_json* Node(const nlohmann::ordered_json& dump, const std::string& path) {
    for (const auto& n : dump["nodes"])
        if (n["path"] == path) return &n;
    return nullptr;
}

// The dump shows the home screen's start button where a press starts the race.
TEST(UiDumpTest, TheStartButtonsBoxIsWhereAPressStartsTheRace) {
    engine::Engine engine(SeededConfig(1));
    StartApp(engine);
    ASSERT_TRUE(RunUntilHome(engine));
    const nlohmann::ordered_json dump = DumpUi(engine, "EN");
    EXPECT_EQ(dump["language"], "EN");
    EXPECT_EQ(dump["screen"], nlohmann::ordered_json::array({540, 1170}));
    const nlohmann::ordered_json* start = Node(dump, "Canvas/PanelHome/BtnStart");
    // Has to be an assertion, as the next lines read through the pointer.
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE((*start)["active"].get<bool>());
    EXPECT_TRUE((*start)["interactable"].get<bool>());
    EXPECT_FALSE(start->contains("text")) << "the label is a text of its own";
    const nlohmann::ordered_json* label = Node(dump, "Canvas/PanelHome/BtnStart/Text");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->contains("text"));
    EXPECT_FALSE(label->contains("interactable"));
    const nlohmann::ordered_json* loading = Node(dump, "LoadingCanvas");
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE((*loading)["active"].get<bool>());

    const auto& r = (*start)["rect"];
    // The box is left, bottom, width, height, so the centre is the corner plus half the size.
    const engine::Vec2 centre{r[0].get<float>() + r[2].get<float>() / 2,
                              r[1].get<float>() + r[3].get<float>() / 2};
    EXPECT_GT(centre.y, 0.f);
    EXPECT_LT(centre.y, 1170.f / 2) << "y counts up from the bottom, and start sits low";
    engine.input().MouseDown(centre);
    // Press and release each get a frame of their own, so the game sees the button held before it
    // is let go.
    engine.Step();
    engine.input().MouseUp(centre);
    engine.Step();
    EXPECT_TRUE(GameManager::ins->isGamePlaying);
}

// A script holds the network off through the loading screen, brings it back, then taps start by name.
TEST(FlowScriptTest, NetworkLinesHoldTheLoadingAndATapByNameStartsTheRace) {
    engine::Engine engine(SeededConfig(1));
    StartApp(engine);
    const auto path =
        ScriptFile("at 0 network off\nat 4s network on\nat 7s tap BtnStart\nat 7.5s joystick 0 1\n");
    app::RunSetup setup;
    // The script leaves the network off until 4 s, taps at 7 s and pushes the stick at 7.5 s.
    setup.script = path.string();
    // 540 frames are 9 s, which leaves 1.5 s after the last script line.
    setup.frameLimit = 60 * 9;
    setup.stopAfterRaces = 0;
    // Starting values that fail the checks below, should frame 180 never come.
    float fillAt3 = -1.f;
    bool panelAt3 = false;
    setup.afterFrame = [&] {
        // Frame 180 is 3 s in, a second before the network returns. The loading screen has to be
        // sampled here because it is over by the time PlayRun comes back.
        if (engine.clock().frameCount == 180) {
            fillAt3 = Panel_Loading::Instance()->imgFill->fillAmount;
            panelAt3 =
                CanvasManager::ins->panelNetwork && CanvasManager::ins->panelNetwork->activeInHierarchy();
        }
        return true;
    };
    app::PlayRun(engine, setup);
    std::filesystem::remove(path);
    // The bar is expected to wait just short of full while there is no network.
    EXPECT_FLOAT_EQ(fillAt3, 0.89f);
    EXPECT_TRUE(panelAt3);
    ASSERT_TRUE(GameManager::ins);
    EXPECT_TRUE(GameManager::ins->isGamePlaying);
    EXPECT_TRUE(engine.input().pointerHeld()) << "the joystick line after the tap holds the stick";
}

TEST(FlowScriptTest, ABadNetworkStateIsRefusedWithItsLineAndField) {
    engine::Engine engine(SeededConfig(1));
    StartApp(engine);
    // The first line is valid and the second is not, so the error has to count lines, from one, to
    // report 2.
    const auto path = ScriptFile("at 0 network off\nat 1s network maybe\n");
    app::RunSetup setup;
    setup.script = path.string();
    try {
        app::PlayRun(engine, setup);
        // Notes the failure without leaving the test, so the script file is still removed below.
        ADD_FAILURE() << "the script was accepted";
    } catch (const engine::InputScriptError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_NE(std::string(e.what()).find("on or off"), std::string::npos) << e.what();
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace snowbridge::testing
