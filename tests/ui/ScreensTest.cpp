/*
 * Drives the home screen, the race screen, the end of a race and the fade between scenes, mostly
 * through real taps at the places where the buttons are drawn. StartLevel loads a scene at a given
 * level, after which the tests reach the current objects through CanvasManager::ins and
 * GameManager::ins. A reload replaces those objects, so they have to be looked up again
 * afterwards. Durations are counted in frames at 60 a second, and what must survive a reload is
 * checked in PlayerPrefs under "Level" and "player_name".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "progress/DataManager.h"
#include "racers/AIPlayer.h"
#include "racers/PlayerController.h"
#include "support/GameFixture.h"
#include "ui/CanvasManager.h"
#include "ui/PanelEndGame.h"
#include "ui/Panel_Home.h"
#include "ui/SwitchScene.h"
#include "ui/panelInGame.h"

namespace snowbridge::testing {
namespace {

class ScreensTest : public GameTest {
  protected:
    static CanvasManager& Canvas() { return *CanvasManager::ins; }
    // Looked up at each call, so after a reload it gives the new scene's panel; a reference kept
    // from before the reload would be stale.
    static Panel_Home& Home() { return *Canvas().panelHome->GetComponent<Panel_Home>(); }

    // The on-screen centre of the named control on the home screen, in pixels.
    static engine::Vec2 CentreOf(const std::string& name) {
        // The argument true takes in inactive buttons too, so finding one does not prove that it
        // can be seen.
        for (engine::Button* b : Canvas().panelHome->GetComponentsInChildren<engine::Button>(true))
            if (b->name() == name) return b->GetComponent<engine::RectTransform>()->screenRect().center();
        // Marks the test as failed but does not stop it; the caller goes on with the point at the
        // origin.
        ADD_FAILURE() << "no button " << name;
        return engine::Vec2{0.f};
    }
};

TEST_F(ScreensTest, TheFirstHomeScreenShowsLevelOneGoldAndTheDefaultName) {
    StartLevel(0);
    EXPECT_TRUE(Canvas().panelHome->activeInHierarchy());
    EXPECT_FALSE(Canvas().panelIngame->gameObject().activeSelf());
    // Levels are counted from 0 inside and shown from 1.
    EXPECT_EQ(Home().txtLevel->text, "关卡 1");
    EXPECT_EQ(Home().txtGold->text, "0");
    EXPECT_EQ(Home().txtPlayerName->text(), "Player");
    // The house ads have a rewarded ad loaded by the time the loading is over, so the offer is there.
    EXPECT_TRUE(Home().btnAddSize->activeSelf());
}

TEST_F(ScreensTest, APressOnTheStartButtonStartsTheRace) {
    StartLevel(0);
    const engine::Vec2 start = CentreOf("BtnStart");
    // A press away from the button changes nothing.
    Tap({start.x, start.y + 400.f});
    EXPECT_FALSE(GameManager::ins->isGamePlaying);
    Tap(start);
    EXPECT_TRUE(GameManager::ins->isGamePlaying);
    EXPECT_FALSE(Canvas().panelHome->activeSelf());
    EXPECT_TRUE(Canvas().panelIngame->gameObject().activeSelf());
    EXPECT_EQ(Canvas().panelIngame->txtLevel->text, "关卡 1");
}

TEST_F(ScreensTest, EditingTheNameRenamesThePlayerAndIsRemembered) {
    StartLevel(0);
    Tap(Canvas()
            .panelHome->GetComponentInChildren<engine::InputField>()
            ->GetComponent<engine::RectTransform>()
            ->screenRect()
            .center());
    // The typing calls below are static and name no field, so the right one has to hold the focus
    // first.
    ASSERT_TRUE(Home().txtPlayerName->isFocused());
    engine::InputField::Backspace();
    engine::InputField::TypeText("o");
    // "Player" loses its last letter and gains an "o". The name is stored and passed on to the
    // racer while typing, with no step to confirm it.
    EXPECT_EQ(engine::PlayerPrefs::GetString("player_name"), "Playeo");
    EXPECT_EQ(GameManager::ins->player->txtName->text, "Playeo");
    // Loads the scene afresh, so the name shown next can only come from the store.
    StartLevel(0);
    EXPECT_EQ(Home().txtPlayerName->text(), "Playeo");
}

TEST_F(ScreensTest, TheFirstWinStoresLevelOneAndReloadsThroughTheFade) {
    StartLevel(0);
    // With every skin owned no skin is offered, so nothing holds the reload back.
    for (int i = 1; i < kPlayerSkinCount; ++i)
        DataManager::Instance()->playerData.skinCollected.push_back(static_cast<PlayerSkin>(i));
    GameManager::ins->StartGame();
    Canvas().panelEndGame->Setup(0, GameManager::ins->player.get());
    // The new level is stored as soon as the end panel is set up, before the scene reloads. The
    // default of -1 makes a missing entry fail.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), 1);
    const int frames = FramesUntilReload(60);
    // The reload happens in the middle of the fade: after the 0.3 s cover, not before.
    EXPECT_GE(frames, 17);
    // The 0.3 s cover is 18 frames; the range of 17 to 20 leaves room for the frames where the
    // fade starts and the scene changes.
    EXPECT_LE(frames, 20);
    EXPECT_EQ(GameManager::ins->level, 1);
    engine.RunFrames(5);
    EXPECT_TRUE(Canvas().panelHome->activeInHierarchy());
    EXPECT_EQ(Home().txtLevel->text, "关卡 2");
}

TEST_F(ScreensTest, ALossKeepsTheLevelFliesTheCameraAndReloadsTwoSecondsLater) {
    StartLevel(2);
    GameManager::ins->StartGame();
    AIPlayer* winner = engine::FindObjectOfType<AIPlayer>();
    ASSERT_NE(winner, nullptr);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Vec3 from = cam->transform().position();
    Canvas().panelEndGame->Setup(1, winner);
    EXPECT_FALSE(GameManager::ins->isGamePlaying);
    // The camera is taken off its parent, so that the flight alone decides where it goes.
    EXPECT_EQ(cam->transform().parent(), nullptr);

    // 45 frames are 0.75 s, half of the 1.5 s flight, so the camera must have left its start
    // without having reached the winner's anchor.
    engine.RunFrames(45);
    const engine::Vec3 anchor = winner->transCam->transform().position();
    EXPECT_GT(glm::length(cam->transform().position() - from), 0.01f);
    EXPECT_GT(glm::length(cam->transform().position() - anchor), 0.01f);
    engine.RunFrames(46);  // 1.5 s and the frame the tween started in: the flight is over.
    // Reads the anchor's position again instead of using the one from halfway through the flight.
    EXPECT_LT(glm::length(cam->transform().position() - winner->transCam->transform().position()), 0.5f);
    EXPECT_EQ(winner->anim->GetInteger("stage"), 11);

    // Two seconds after the flight the fade starts; the scene changes in its middle.
    const int frames = FramesUntilReload(200);
    // 120 frames are the two seconds of waiting; 17 to 20 more are the cover of the fade, as after
    // a win.
    EXPECT_GE(frames, 120 + 17);
    EXPECT_LE(frames, 120 + 20);
    // A loss writes the same level back, so the player meets level 2 again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), 2);
    EXPECT_EQ(GameManager::ins->level, 2);
}

// One press: the level it starts from, the level that must be stored afterwards, and whether the
// scene has to be loaded again. Stepping back from level 0 is the one case that stays put, while a
// reset at level 0 still reloads.
struct LevelButtonCase {
    const char* button;
    int from;
    int expected;
    bool reloads;
};

TEST_F(ScreensTest, TheDeveloperLevelButtons) {
    const DeveloperRun developer;
    const LevelButtonCase cases[] = {
        {"PreLv", 0, 0, false},  {"PreLv", 3, 2, true},   {"NextLv", 0, 1, true},
        {"ResetLv", 4, 0, true}, {"ResetLv", 0, 0, true},
    };
    for (const auto& c : cases) {
        StartLevel(c.from);
        // Goes null if the old manager is destroyed, so it differs from the current one exactly
        // when a reload took place.
        const engine::Ref<GameManager> before = GameManager::ins;
        Tap(CentreOf(c.button));
        // Three frames are far fewer than the 18 of the fade's cover, so these buttons must change
        // the scene without waiting for it.
        engine.RunFrames(3);
        EXPECT_EQ(GameManager::ins.get() != before.get(), c.reloads) << c.button << " at " << c.from;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), c.expected) << c.button << " at " << c.from;
        if (c.reloads) {
            EXPECT_EQ(GameManager::ins->level, c.expected) << c.button << " at " << c.from;
        }
    }
}

TEST_F(ScreensTest, TheFadeCoversRunsTheMiddleStepAndUncovers) {
    StartLevel(0);
    SwitchScene* fade = SwitchScene::Instance();
    ASSERT_NE(fade, nullptr);
    engine::CanvasGroup& overlay = *fade->canvas;
    EXPECT_FLOAT_EQ(overlay.alpha(), 0.f);
    const engine::Vec2 start = CentreOf("BtnStart");
    // Checked while the fade is idle: a clear overlay spread over the screen must not catch
    // presses.
    EXPECT_FALSE(engine::UiInput::IsOverUi({1.f, 1.f}));

    int middle = 0;
    fade->LoadScene([&middle] { ++middle; });
    EXPECT_TRUE(overlay.blocksRaycasts);
    // 9 frames are 0.15 s, half of the 0.3 s cover, hence an alpha of about 0.5.
    engine.RunFrames(9);
    EXPECT_NEAR(overlay.alpha(), 0.5f, 0.02f);
    EXPECT_EQ(middle, 0);
    // While covering, the overlay swallows presses meant for the screen below.
    Tap(start);
    EXPECT_FALSE(GameManager::ins->isGamePlaying);
    engine.RunFrames(7);
    // The middle step runs once the screen is fully covered, so the change of scene cannot be
    // seen.
    EXPECT_EQ(middle, 1);
    EXPECT_FLOAT_EQ(overlay.alpha(), 1.f);
    engine.RunFrames(6);  // The 0.1 s hold, then the uncovering starts.
    // Presses are let through from the moment the uncovering starts, not when it ends.
    EXPECT_FALSE(overlay.blocksRaycasts);
    EXPECT_FALSE(overlay.interactable);
    // 18 frames are the 0.3 s of uncovering.
    engine.RunFrames(18);
    EXPECT_FLOAT_EQ(overlay.alpha(), 0.f);
    EXPECT_EQ(middle, 1);
    Tap(start);
    EXPECT_TRUE(GameManager::ins->isGamePlaying);
}

TEST_F(ScreensTest, OneSwitcherOutlivesEveryReload) {
    StartLevel(0);
    // Would go null if a reload destroyed the switcher, and the comparison below would then fail.
    const engine::Ref<SwitchScene> first(SwitchScene::Instance());
    StartLevel(1);
    StartLevel(2);
    EXPECT_EQ(SwitchScene::Instance(), first.get());
    EXPECT_EQ(engine::FindObjectsOfType<SwitchScene>().size(), 1u);
}

TEST_F(ScreensTest, TheInRaceHomeButtonGoesBackToTheHomeScreen) {
    StartLevel(1);
    GameManager::ins->StartGame();
    Canvas().panelIngame->OnBtnHome();
    // The race panel goes away at once, while the home screen comes with the reload that follows.
    EXPECT_FALSE(Canvas().panelIngame->gameObject().activeSelf());
    EXPECT_GT(FramesUntilReload(30), 0);
    engine.RunFrames(2);
    EXPECT_TRUE(Canvas().panelHome->activeInHierarchy());
    EXPECT_FALSE(GameManager::ins->isGamePlaying);
    // Leaving a race halfway does not change the stored level.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), 1);
}

}  // namespace
}  // namespace snowbridge::testing
