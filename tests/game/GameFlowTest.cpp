/*
 * Checks what happens when a level starts: how the course is chosen or built, how racer ids are
 * given out, what is logged and shown, and that a second settings object gives way to the first.
 * The GameFlowTest cases call StartLevel first, because the managers they read through static
 * pointers are in place only after it. TemplateChoiceTest instead builds its own engine with a
 * bare GameManager, so the picking of a template can be watched without the real screens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/FindObjects.h"
#include "game/GameHelper.h"
#include "game/GlobalSetting.h"
#include "level/MapManager.h"
#include "racers/AIPlayer.h"
#include "services/FirebaseManager.h"
#include "support/GameFixture.h"
#include "ui/CanvasManager.h"
#include "ui/panelInGame.h"

namespace snowbridge {
namespace {

// Three digits are a minimum width, not a limit: 9 gains two zeros, 99 gains one, and 1000 keeps
// its four digits.
TEST(GameHelper, ConvetIndexPadsToThreeDigits) {
    const std::pair<int, const char*> cases[] = {{0, "000"},  {1, "001"},   {9, "009"},   {10, "010"},
                                                 {99, "099"}, {100, "100"}, {123, "123"}, {1000, "1000"}};
    for (auto [n, label] : cases) EXPECT_EQ(GameHelper::ConvetIndex(n), label) << n;
}

class GameFlowTest : public testing::GameTest {};

TEST_F(GameFlowTest, StartRoutineBuildsTheCourseAndSetsUp) {
    StartLevel(0);
    GameManager& gm = *GameManager::ins;
    EXPECT_EQ(gm.level, 0);
    EXPECT_FALSE(gm.isGamePlaying);
    // The three computer racers took ids 1, 2 and 3 when they set themselves up.
    std::vector<int> ids;
    for (AIPlayer* ai : engine::FindObjectsOfType<AIPlayer>()) ids.push_back(ai->idCharacter);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    // The call itself uses up an id: after 1, 2 and 3 it hands out 4.
    EXPECT_EQ(gm.GetIdChar(), 4);
    // Setup puts the counter back, so the next two calls give 1 and 2 rather than 5 and 6.
    gm.Setup();
    EXPECT_EQ(gm.GetIdChar(), 1);
    EXPECT_EQ(gm.GetIdChar(), 2);
    // The hand-made course became the map manager in charge.
    ASSERT_TRUE(MapManager::ins);
    EXPECT_NE(MapManager::ins.get(), gm.mapGen.get());
    EXPECT_EQ(MapManager::ins->gameObject().transform().parent(), &gm.mapParent->transform());
}

TEST_F(GameFlowTest, StartGameLogsTheLevelAndOpensTheHeader) {
    StartLevel(0);
    GameManager& gm = *GameManager::ins;
    auto recorder =
        std::dynamic_pointer_cast<sdk::RecordingAnalytics>(FirebaseManager::Instance->analytics());
    // The cast gives null for another kind of analytics, so stop here before the recorder is read.
    ASSERT_TRUE(recorder);
    // The first loading's own event, and the banner's impressions, come before.
    const std::size_t before = recorder->events.size();
    gm.StartGame();
    EXPECT_TRUE(gm.isGamePlaying);
    ASSERT_EQ(recorder->events.size(), before + 1);
    // Levels count from 0 inside but from 1 outside: level 0 is logged as 001 and labelled 1.
    EXPECT_EQ(recorder->events.back().name, "start_level_001");
    ASSERT_EQ(recorder->events.back().parameters.size(), 1u);
    EXPECT_EQ(recorder->events.back().parameters[0].name, "empty");
    EXPECT_TRUE(engine.log().HasInfo("-------------start_level_001---empty---0"));
    EXPECT_TRUE(CanvasManager::ins->panelIngame->gameObject().activeSelf());
    EXPECT_EQ(CanvasManager::ins->panelIngame->txtLevel->text, "关卡 1");
    EXPECT_FALSE(CanvasManager::ins->panelHome->activeSelf());
}

TEST_F(GameFlowTest, SecondGlobalSettingRemovesItself) {
    StartLevel(0);
    ASSERT_TRUE(GlobalSetting::Exists());
    GlobalSetting* first = GlobalSetting::Instance();
    // A mark on the first instance, read again below to show that its state outlived the second
    // one's arrival.
    first->isShowPopup = true;
    // The start-up scene made the first; reloading and making another leaves the first in charge.
    engine::GameObject& second = engine.scenes().activeScene().CreateGameObject("GlobalSetting");
    second.AddComponent<GlobalSetting>();
    engine.Step();
    EXPECT_EQ(GlobalSetting::Instance(), first);
    EXPECT_TRUE(GlobalSetting::Instance()->isShowPopup);
    EXPECT_EQ(engine::FindObjectsOfType<GlobalSetting>().size(), 1u);
    EXPECT_TRUE(static_cast<engine::HeadlessDevice&>(engine.device()).neverSleep);
}

// A scene of its own with three tiny course templates, to see which one a level picks.
class TemplateChoiceTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TemplateChoiceTest, HandMadeCourseIsLevelModCount) {
    auto [level, expected] = GetParam();
    engine::Engine engine(engine::testing::QuietConfig());
    // Saved before the manager exists, since the manager takes its level from this preference.
    engine::PlayerPrefs::SetInt("Level", level);
    engine::Scene& scene = engine.scenes().activeScene();
    engine::GameObject& g = scene.CreateGameObject("GameController");
    auto& gm = g.AddComponent<GameManager>();
    gm.mapParent = scene.CreateGameObject("MapParent");
    // The templates may be added after AddComponent because the course is not picked until the
    // frames below run.
    for (int i = 0; i < 3; ++i)
        gm.listMap.push_back(engine::Template::Make(
            "Course_" + std::to_string(i),
            [](engine::GameObject& root) { root.AddComponent<MapManager>().numPlayer = 2; }));
    engine.RunFrames(3);
    ASSERT_EQ(gm.mapParent->transform().childCount(), 1u);
    EXPECT_EQ(gm.mapParent->transform().GetChild(0).gameObject().name(),
              "Course_" + std::to_string(expected));
    // Without a canvas and a connector manager the start routine keeps waiting.
    EXPECT_FALSE(gm.isSetupDone);
}

// With three templates the pick is level % 3, so 3 wraps to Course_0 and 4 to Course_1. The values
// stop at 4 because level 5 starts the random courses.
INSTANTIATE_TEST_SUITE_P(Levels, TemplateChoiceTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 0},
                                           std::pair{4, 1}));

TEST_F(GameFlowTest, LevelFiveAndLaterDrawARandomCourse) {
    StartLevel(5);
    GameManager& gm = *GameManager::ins;
    // The generator itself is the map manager here, so no template is placed under mapParent.
    EXPECT_EQ(MapManager::ins.get(), gm.mapGen.get());
    EXPECT_EQ(gm.mapParent->transform().childCount(), 0u);
    EXPECT_GE(MapManager::ins->listIsland.size(), 6u);
}

}  // namespace
}  // namespace snowbridge
