/*
 * Steps the game through its start on a headless engine and compares the bar, the caption and the
 * panels with the engine's clock. The tests of the loading screen begin with the app launched but
 * no frame run, so a network state set on their first line holds from the first frame. They move
 * on to fixed times since the start, then let RunUntilHome carry them over the fade. The last two
 * tests build their own engines: one starts the game twice on the same preferences, the other lets
 * the bot play through two reloads while each change of phase is recorded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RaceRun.h"
#include "audio/SoundController.h"
#include "audio/VibrationsManager.h"
#include "engine/core/FindObjects.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "game/GlobalSetting.h"
#include "progress/DataManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "support/GameFixture.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_Loading.h"
#include "ui/SwitchScene.h"

namespace snowbridge::testing {
namespace {

float Fill() {
    return Panel_Loading::Instance()->imgFill->fillAmount;
}

// Counts the events sent under this name since this engine's analytics was made. It needs the
// recording analytics to be in use, as the cast gives null for another kind.
int CountEvents(const std::string& name) {
    auto rec = std::dynamic_pointer_cast<sdk::RecordingAnalytics>(FirebaseManager::Instance->analytics());
    int n = 0;
    for (const auto& e : rec->events) n += e.name == name;
    return n;
}

class LoadingTest : public ::testing::Test {
  protected:
    LoadingTest() : engine(SeededConfig(1)) { StartApp(engine); }
    // The network state is a setting of the headless device, so the cast is needed to reach it; a
    // device of another type would throw here.
    engine::HeadlessDevice& device() { return dynamic_cast<engine::HeadlessDevice&>(engine.device()); }
    // Frames of 1/60 s until `seconds` have passed since the start.
    void RunTo(double seconds) {
        while (engine.clock().time + 1e-9 < seconds) engine.Step();
    }
    engine::Engine engine;
};

TEST_F(LoadingTest, TheBarFillsOnItsScheduleAndGivesWayToTheHomeScreen) {
    ASSERT_TRUE(Panel_Loading::Exists());
    EXPECT_FALSE(Panel_Loading::Instance()->isLoadingDone);
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    // Sixty frames from the start. The 1e-9 in RunTo keeps a rounding error in the summed time
    // from adding a sixty-first.
    RunTo(1.0);
    // The bar gains 0.5 a second, about 0.008 a frame, so the tolerance is roughly two and a half
    // frames.
    EXPECT_NEAR(Fill(), 0.5f, 0.021f);
    // The first frame the bar shows 90 percent.
    while (Fill() < 0.899f && engine.clock().time < 3.0) engine.Step();
    // The loop above also ends at 3 s, so a bar that sticks fails this check instead of hanging
    // the test. The tolerance is a little over two frames.
    EXPECT_NEAR(engine.clock().time, 1.8, 0.04);
    while (Fill() < 0.999f && engine.clock().time < 3.0) engine.Step();
    EXPECT_NEAR(engine.clock().time, 2.0, 0.04);
    // The game scene loaded behind the bar; the fade then reveals the home screen.
    ASSERT_TRUE(RunUntilHome(engine, 120));
    EXPECT_TRUE(Panel_Loading::Instance()->isLoadingDone);
    EXPECT_FALSE(Panel_Loading::Instance()->gameObject().activeSelf());
    EXPECT_TRUE(CanvasManager::ins->panelHome->activeInHierarchy());
    EXPECT_LT(engine.clock().time, 2.9);
}

TEST_F(LoadingTest, TheCaptionsDotsCycleEveryHalfSecondUntilTheScreenIsHidden) {
    std::vector<std::string> seen;
    // Each sample falls 0.1 s after a change at 0, 0.5, 1.0, 1.5 or 2.0 s, well clear of the frame
    // on which the dots turn over.
    for (double t : {0.1, 0.6, 1.1, 1.6, 2.1}) {
        RunTo(t);
        seen.push_back(Panel_Loading::Instance()->txtLoading->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"加载中.", "加载中..", "加载中...", "加载中.", "加载中.."}));
    ASSERT_TRUE(RunUntilHome(engine, 120));
    // Sixty frames cover two half-second changes in a cycle of three, so a caption still running
    // would end up with a different number of dots.
    const std::string hidden = Panel_Loading::Instance()->txtLoading->text;
    engine.RunFrames(60);
    EXPECT_EQ(Panel_Loading::Instance()->txtLoading->text, hidden)
        << "the caption ran on behind the home screen";
}

TEST_F(LoadingTest, OfflineTheBarHoldsAt89WithTheNoNetworkPanelAndGoesOnWhenTheNetworkComesBack) {
    device().reachability = engine::NetworkReachability::NotReachable;
    // Far beyond the 1.8 s at which the bar would pass 90 percent online, so what is seen is a
    // hold and not a slow fill.
    RunTo(5.0);
    EXPECT_FLOAT_EQ(Fill(), 0.89f);
    ASSERT_TRUE(CanvasManager::ins && CanvasManager::ins->panelNetwork);
    EXPECT_TRUE(CanvasManager::ins->panelNetwork->activeInHierarchy());
    EXPECT_FALSE(GameManager::ins) << "the game scene loaded while offline";
    EXPECT_TRUE(DataManager::Instance()->playerData.skinCollected.size() >= 1)
        << "the record is read at 90 percent";

    // The network returns at 5.0 s, and the bar has only six frames to get moving again.
    device().reachability = engine::NetworkReachability::ReachableViaCarrier;
    RunTo(5.1);
    EXPECT_GT(Fill(), 0.9f);
    ASSERT_TRUE(RunUntilHome(engine, 120));
    EXPECT_FLOAT_EQ(Fill(), 1.f);
    EXPECT_TRUE(CanvasManager::ins->panelHome->activeInHierarchy());
    EXPECT_FALSE(CanvasManager::ins->panelNetwork) << "the first scene's panel went with its scene";
}

TEST_F(LoadingTest, TheNoNetworkPanelsButtonQuits) {
    device().reachability = engine::NetworkReachability::NotReachable;
    // At 0.5 a second the bar reaches 0.89 after 1.78 s, so the panel has had time to appear.
    RunTo(2.5);
    engine::GameObject* panel = CanvasManager::ins->panelNetwork.get();
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    const engine::Transform* quit = panel->transform().Find("Card/BtnQuit");
    ASSERT_NE(quit, nullptr);
    const engine::Vec2 at = quit->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    // Press and release go in separate frames, so the button sees the finger go down and then come
    // up on it.
    engine.input().MouseDown(at);
    engine.Step();
    engine.input().MouseUp(at);
    engine.Step();
    EXPECT_TRUE(engine.quitRequested());
}

// Two starts of the game on one preference folder: only the first loading sends its event.
TEST(FirstLoadingTest, TheEventIsSentOnceOverTwoStarts) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("snowbridge-first-loading-" + std::to_string(::getpid()));
    // Process ids come round again. A folder left by an earlier run would hold FirstLoading
    // already, and the first start would then send nothing.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<int> sent;
    for (int start = 0; start < 2; ++start) {
        // A new engine is built for each start and gone before the next, so the shared preference
        // file is what carries the first start over to the second.
        engine::EngineConfig config = SeededConfig(1);
        config.prefsPath = (dir / "prefs.json").string();
        engine::Engine engine(std::move(config));
        StartApp(engine);
        ASSERT_TRUE(RunUntilHome(engine));
        sent.push_back(CountEvents("first_loading_complete"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstLoading", 0), 1);
        engine.Quit();
    }
    EXPECT_EQ(sent, (std::vector<int>{1, 0}));
    std::filesystem::remove_all(dir);
}

// One headless run, as the game flows by itself with the bot at the screen: loading, home, a race,
// the fade and reload, home again, twice over. The long-lived objects exist once at every home screen.
TEST(SceneFlowTest, LoadingHomeRaceAndReloadTwiceOverWithOneOfEachLongLivedObject) {
    engine::Engine engine(SeededConfig(1));
    engine::PlayerPrefs::SetInt("Level", 0);
    StartApp(engine);
    std::vector<std::string> phases;
    std::vector<std::vector<std::size_t>> longLived;
    // The order of the tests decides the name when several hold. The fade comes first because it
    // lies over the loading screen or the home screen while they are still active. Whatever fits
    // none of them, such as the time between a race and its fade, is "end".
    auto phase = [] {
        const SwitchScene* fade = SwitchScene::Instance();
        const Panel_Loading* loading = Panel_Loading::Instance();
        const GameManager* gm = GameManager::ins.get();
        const CanvasManager* cm = CanvasManager::ins.get();
        if (fade && fade->canvas->blocksRaycasts) return "fade";
        if (loading && loading->gameObject().activeSelf()) return "loading";
        if (gm && gm->isGamePlaying) return "race";
        if (cm && cm->panelHome && cm->panelHome->activeInHierarchy()) return "home";
        return "end";
    };
    app::RunSetup setup;
    setup.autoplay = true;
    // The run is stopped by afterFrame returning false at the third home screen; the limit of
    // 24000 frames only ends a run that gets stuck.
    setup.stopAfterRaces = 0;
    setup.frameLimit = 60 * 400;
    int homes = 0;
    setup.afterFrame = [&] {
        const std::string now = phase();
        // Records a phase once, on the frame it begins. "end" is skipped, so a race is followed
        // directly by its fade in the list.
        if (now == "end" || (!phases.empty() && phases.back() == now)) return true;
        phases.push_back(now);
        if (now != "home") return true;
        // Taken on the first frame of each home screen, when a duplicate brought in by the scene
        // just loaded would show as a 2.
        longLived.push_back({engine::FindObjectsOfType<DataManager>().size(),
                             engine::FindObjectsOfType<SoundController>().size(),
                             engine::FindObjectsOfType<VibrationsManager>().size(),
                             engine::FindObjectsOfType<GlobalSetting>().size(),
                             engine::FindObjectsOfType<AdsManager>().size(),
                             engine::FindObjectsOfType<FirebaseManager>().size(),
                             engine::FindObjectsOfType<Panel_Loading>().size(),
                             engine::FindObjectsOfType<SwitchScene>().size()});
        return ++homes < 3;
    };
    const app::RaceSummary last = app::PlayRun(engine, setup);
    // Three home screens with two races between them. This also guarantees that three sets of
    // counts were taken; with none, the loop below would pass without checking anything.
    EXPECT_EQ(phases, (std::vector<std::string>{"loading", "fade", "home", "race", "fade", "home", "race",
                                                "fade", "home"}));
    EXPECT_EQ(last.racesEnded, 2);
    for (const auto& counts : longLived) EXPECT_EQ(counts, std::vector<std::size_t>(counts.size(), 1u));
}

}  // namespace
}  // namespace snowbridge::testing
