// The popups players meet: the reset confirmation and About from the settings panel, the developer
// mode's seven taps, the popup flag that ends touches under them, and the showcase skin that answers a tap.
#include <gtest/gtest.h>

#include "devtools/DeveloperMode.h"
#include "devtools/TestManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/FindObjects.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "game/Const.h"
#include "game/GlobalSetting.h"
#include "ui/CanvasManager.h"
#include "ui/PanelSetting.h"
#include "ui/ScrollLines.h"
#include "ui/ShopFixture.h"
#include "ui/popups/PopupAbout.h"
#include "ui/popups/PopupConfirmReset.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupNotice.h"
#include "view/Cinemacine.h"
#include "view/SkinModelElement.h"

namespace snowbridge::testing {
namespace {

using PopupSystem::PopupAbout;
using PopupSystem::PopupConfirmReset;
using PopupSystem::PopupManager;
using PopupSystem::PopupNotice;

// Each test reaches its popup through real taps, so what lies under the finger matters as much as
// what the button does.
class GamePopupsTest : public ShopFixture {
  protected:
    // The switch is set through a static call, not on this test's engine, so it is put back here
    // rather than left on for the next test.
    void TearDown() override { DeveloperMode::SetForRun(false); }

    void OpenSettings() {
        Tap(ButtonIn(*Canvas().panelHome, "BtnSetting"));
        ASSERT_TRUE(Canvas().panelSetting->activeSelf());
    }
    // Gives the first live object of the type, or null when there is none, so the same call proves
    // both that a popup came up and that it went away.
    template <class T>
    T* Live() {
        auto all = engine::FindObjectsOfType<T>(false);
        return all.empty() ? nullptr : all.front();
    }
    // A tap on a control of the popup on top, once its show clip has played.
    void TapInPopup(engine::GameObject& popup, const std::string& button) {
        // The wait is 18 frames at 60 a second. A tap sent earlier would land while the popup is
        // still arriving.
        engine.RunFor(0.3f);
        Tap(ButtonIn(popup, button));
    }
    static bool PopupFlag() { return GlobalSetting::Instance()->isShowPopup; }
};

TEST_F(GamePopupsTest, ConfirmingTheResetForgetsLevelAndRecordAndReloadsTheGame) {
    StartLevel(3);
    Record().coinCollected = 900;
    Own({PlayerSkin::Skin_0, PlayerSkin::Skin_3});
    // Puts the 900 gold and two skins into the stored record first, so the text compared below can
    // only match if the reset overwrites it.
    DataManager::Instance()->SaveData();
    OpenSettings();
    Tap(ButtonIn(*Canvas().panelSetting, "BtnReset"));
    PopupConfirmReset* popup = Live<PopupConfirmReset>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(PopupFlag());
    EXPECT_EQ(PopupManager::Instance()->gameObject().name(), "[PopupManager]");

    TapInPopup(popup->gameObject(), "BtnConfirm");
    // The default of -1 tells a stored level 0 from a key that is not there; the reset has to
    // write the 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), 0);
    EXPECT_EQ(Record().coinCollected, 0);
    EXPECT_EQ(Record().skinCollected, (std::vector<PlayerSkin>{PlayerSkin::Skin_0}));
    EXPECT_EQ(Record().skinUsed, PlayerSkin::Skin_0);
    // Checked before the reload: the reset must already have reached the store, because the
    // reloaded game must not bring the old record back.
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA, ""),
              R"({"coinCollected":0,"skinUsed":0,"skinCollected":[0]})");
    ASSERT_GT(FramesUntilReload(120), 0);
    EXPECT_EQ(GameManager::ins->level, 0);
    // Lets the popup finish leaving after the reload. The flag has to drop with it, or the new
    // home screen would still count as covered.
    engine.RunFor(0.6f);
    EXPECT_EQ(Live<PopupConfirmReset>(), nullptr);
    EXPECT_FALSE(PopupFlag());
    EXPECT_EQ(Home().txtGold->text, "0");
}

TEST_F(GamePopupsTest, CancellingTheResetKeepsEverything) {
    StartLevel(2);
    Record().coinCollected = 450;
    OpenSettings();
    Tap(ButtonIn(*Canvas().panelSetting, "BtnReset"));
    PopupConfirmReset* popup = Live<PopupConfirmReset>();
    ASSERT_NE(popup, nullptr);
    // Kept to compare after the cancel: a reload would put another GameManager in its place, so
    // the same object means the scene was left alone.
    const engine::Ref<GameManager> before = GameManager::ins;
    TapInPopup(popup->gameObject(), "BtnCancel");
    engine.RunFor(0.5f);
    EXPECT_EQ(Live<PopupConfirmReset>(), nullptr);
    EXPECT_FALSE(PopupFlag());
    EXPECT_EQ(GameManager::ins.get(), before.get());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), 2);
    EXPECT_EQ(Record().coinCollected, 450);
    EXPECT_TRUE(Canvas().panelSetting->activeSelf());
}

TEST_F(GamePopupsTest, WhileAPopupShowsTheSettingsBelowTakeNoPress) {
    StartLevel(0);
    OpenSettings();
    Tap(ButtonIn(*Canvas().panelSetting, "BtnAbout"));
    ASSERT_NE(Live<PopupAbout>(), nullptr);
    engine.RunFor(0.3f);
    // The close button of the settings is under the popup's overlay.
    Tap(ButtonIn(*Canvas().panelSetting, "BtnReset"));
    // The tap was aimed at BtnReset, which opens this popup when pressed, so its absence shows
    // that the press stopped at the About popup.
    EXPECT_EQ(Live<PopupConfirmReset>(), nullptr);
    EXPECT_TRUE(Canvas().panelSetting->activeSelf());
}

TEST_F(GamePopupsTest, AboutShowsTheVersionAndEveryLicenceByScrolling) {
    StartLevel(0);
    OpenSettings();
    Tap(ButtonIn(*Canvas().panelSetting, "BtnAbout"));
    PopupAbout* about = Live<PopupAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->txtVersion->text, "1.0.0");
    ScrollLines* credits = about->gameObject().GetComponentInChildren<ScrollLines>();
    ASSERT_NE(credits, nullptr);
    // The scrolling checks below mean something only if the list is longer than its window; with
    // nothing to scroll, first and maxFirst would agree from the start.
    EXPECT_GT(credits->maxFirst(), 0);  // More than fits.
    // Joins the text of the active lines, which are the ones in the window. The bar after each
    // line keeps a name from being matched across the end of one line and the start of the next.
    auto shown = [&] {
        std::string out;
        for (const auto& line : credits->lines)
            if (line->activeSelf()) out += line->GetComponent<engine::Text>()->text + "|";
        return out;
    };
    // The two names stand near opposite ends of the list: at the top only the first shows, and
    // after the drag only the second.
    EXPECT_NE(shown().find("DejaVu Sans"), std::string::npos);
    EXPECT_EQ(shown().find("GLM"), std::string::npos);
    engine.RunFor(0.3f);

    // A finger dragged up inside the list brings the last lines into view.
    const engine::UiRect box = credits->GetComponent<engine::RectTransform>()->screenRect();
    // Press, move and release each get a frame of their own, so the list sees a drag and not a
    // single tap. The finger ends 400 beyond the top of the box, farther than the list can follow,
    // and first must stop at maxFirst.
    engine.input().MouseDown(box.center());
    engine.Step();
    engine.input().MouseMove({box.center().x, box.max.y + 400.f});
    engine.Step();
    engine.input().MouseUp({box.center().x, box.max.y + 400.f});
    engine.Step();
    EXPECT_EQ(credits->first, credits->maxFirst());
    for (const char* name : {"nlohmann-json", "GLM", "Fontconfig"})
        EXPECT_NE(shown().find(name), std::string::npos) << name;
    EXPECT_EQ(shown().find("DejaVu Sans"), std::string::npos);
}

TEST_F(GamePopupsTest, SevenTapsOnTheVersionLineSwitchTheStoredDeveloperModeWithANotice) {
    StartLevel(0);
    engine::GameObject& strip = Canvas().panelHome->transform().Find("DevStrip")->gameObject();
    EXPECT_FALSE(strip.activeSelf());
    OpenSettings();
    Tap(ButtonIn(*Canvas().panelSetting, "BtnAbout"));
    PopupAbout* about = Live<PopupAbout>();
    ASSERT_NE(about, nullptr);
    engine.RunFor(0.3f);
    // One reference serves all fourteen taps, since the About popup stays open through both
    // rounds.
    const engine::Button& version = ButtonIn(about->gameObject(), "BtnVersion");
    struct Round {
        const char* notice;
        bool stored;
    };
    // Each round is six taps that must do nothing visible and a seventh that switches. The second
    // round also proves that the tap count starts again after a switch: taps 8 to 13 are silent
    // and tap 14 turns the mode off.
    for (const Round round : {Round{"Developer mode on", true}, Round{"Developer mode off", false}}) {
        for (int i = 0; i < 6; ++i) Tap(version);
        EXPECT_EQ(Live<PopupNotice>(), nullptr) << round.notice;
        Tap(version);
        PopupNotice* notice = Live<PopupNotice>();
        ASSERT_NE(notice, nullptr) << round.notice;
        EXPECT_EQ(notice->txtMessage->text, round.notice);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::DEV_MODE, 0) == 1, round.stored);
        // The strip is checked a frame after the switch, not in the same one as the stored value.
        engine.Step();
        EXPECT_EQ(strip.activeSelf(), round.stored);
        // It goes by itself, above the About popup that stays.
        engine.RunFor(PopupNotice::kShowSeconds + 0.4f);
        EXPECT_EQ(Live<PopupNotice>(), nullptr);
        EXPECT_NE(Live<PopupAbout>(), nullptr);
    }
    // Switching off removes the key instead of storing 0. The GetInt check in the loop, with its
    // default of 0, could not tell the two apart.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPrefKeys::DEV_MODE));
}

TEST_F(GamePopupsTest, TheStoredDeveloperModeShowsTheStripAndItsButtonOpensTheTestPanel) {
    // Stored before the game starts, so the home screen has to pick the mode up from the
    // preferences, with no taps on the version line.
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::DEV_MODE, 1);
    StartLevel(0);
    engine::GameObject& strip = Canvas().panelHome->transform().Find("DevStrip")->gameObject();
    EXPECT_TRUE(strip.activeSelf());
    Tap(ButtonIn(strip, "BtnCheat"));
    TestManager* test = nullptr;
    for (TestManager* t : engine::FindObjectsOfType<TestManager>(true)) test = t;
    ASSERT_NE(test, nullptr);
    EXPECT_TRUE(test->gameObject().activeSelf());
    Tap(ButtonIn(test->gameObject(), "BtnClose"));
    EXPECT_FALSE(test->gameObject().activeSelf());
}

TEST_F(GamePopupsTest, TappingTheSkinOnShowStrikesTheWinnersPoseWithAJingle) {
    StartLevel(0);
    Home().BtnShop();
    engine.Step();
    engine::Animator* model = Cinemacine::Instance()->anim.get();
    ASSERT_NE(model, nullptr);
    // Earlier plays stay in the recorder's count, so the jingle is checked as one more than this
    // number.
    const int before = engine::Audio::Recorder().Count("win");
    // Taps are placed as fractions of the screen, whatever its size. Heights grow upward: 0.52
    // falls on the sheet, below the skin at 0.72.
    const engine::Vec2 screen{static_cast<float>(engine.device().screenWidth()),
                              static_cast<float>(engine.device().screenHeight())};

    // A tap below the stage (on the shop's sheet) is not on the skin.
    Tap({screen.x * 0.9f, screen.y * 0.52f});
    EXPECT_EQ(model->GetInteger("stage"), Cinemacine::kShowStage);
    // The skin stands in the middle of the stage's picture.
    Tap({screen.x * 0.5f, screen.y * 0.72f});
    EXPECT_EQ(model->GetInteger("stage"), SkinModelElement::kCheerStage);
    EXPECT_EQ(engine::Audio::Recorder().Count("win"), before + 1);
    // A tenth of a second past the cheer's length, by when the model must be back in its show pose
    // without another tap.
    engine.RunFor(SkinModelElement::kCheerSeconds + 0.1f);
    EXPECT_EQ(model->GetInteger("stage"), Cinemacine::kShowStage);
}

}  // namespace
}  // namespace snowbridge::testing
