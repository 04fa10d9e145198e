/*
 * Checks that a switch in the settings panel, the flag in SoundController, the stored preference
 * and the picture on the panel agree after each press, and that the music follows its switch. A
 * tap goes through the panel to SoundController, which holds the flags that the panel shows by
 * tint and knob position. Preferences written before StartLevel are what the sound controller
 * starts with. MusicTest builds on the same fixture and watches the background channel to see
 * which loop plays on which screen.
 */
#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "ui/PanelSetting.h"
#include "ui/PanelShop.h"
#include "ui/SettingSwitch.h"
#include "ui/ShopFixture.h"

namespace snowbridge::testing {
namespace {

class SettingTest : public ShopFixture {
  protected:
    static engine::GameObject& Panel() { return *Canvas().panelSetting; }
    static PanelSetting& Setting() { return *Panel().GetComponent<PanelSetting>(); }
    static SoundController& Sound() { return *SoundController::ins; }
};

TEST_F(SettingTest, TheSwitchesShowTheirStateAndEachPressFlipsOnlyItsOwn) {
    StartLevel(0);
    // The presses below flip the state, so the test has to begin with both switches on.
    ASSERT_TRUE(Sound().OnSound);
    ASSERT_TRUE(Sound().OnVibration);
    EXPECT_FALSE(Panel().activeSelf());
    Tap(ButtonIn(*Canvas().panelHome, "BtnSetting"));
    ASSERT_TRUE(Panel().activeSelf());
    const PanelSetting& s = Setting();
    // If the two colours were equal, the tint checks below could not tell on from off.
    ASSERT_NE(s.c_On, s.c_Off);
    EXPECT_EQ(s.imgSound->tint, s.c_On);
    EXPECT_EQ(s.imgVibra->tint, s.c_On);

    Tap(ButtonIn(Panel(), "BtnSound"));
    EXPECT_FALSE(Sound().OnSound);
    // The default of 1 means "on", so this fails if the press stored nothing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::SOUND, 1), 0);
    EXPECT_EQ(s.imgSound->tint, s.c_Off);
    EXPECT_EQ(s.imgVibra->tint, s.c_On);

    Tap(ButtonIn(Panel(), "BtnVibra"));
    EXPECT_FALSE(Sound().OnVibration);
    EXPECT_EQ(s.imgSound->tint, s.c_Off);
    EXPECT_EQ(s.imgVibra->tint, s.c_Off);

    Tap(ButtonIn(Panel(), "BtnSound"));
    EXPECT_TRUE(Sound().OnSound);
    EXPECT_EQ(s.imgSound->tint, s.c_On);
    EXPECT_EQ(s.imgVibra->tint, s.c_Off);
}

TEST_F(SettingTest, ReopeningTheSettingsShowsStateChangedElsewhereAndCloseHidesThem) {
    StartLevel(0);
    Home().BtnSetting();
    Tap(ButtonIn(Panel(), "BtnClose"));
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_TRUE(Canvas().panelHome->activeSelf());

    // Changes the setting behind the closed panel's back; opening the panel again has to read the
    // state afresh.
    Sound().ChangeVibration();
    Home().BtnSetting();
    EXPECT_EQ(Setting().imgSound->tint, Setting().c_On);
    EXPECT_EQ(Setting().imgVibra->tint, Setting().c_Off);
}

TEST_F(SettingTest, TheOpenSettingsKeepPressesFromTheHomeScreenBelow) {
    StartLevel(0);
    Home().BtnSetting();
    // Taps where the start button is drawn, with the open settings lying above it.
    Tap(ButtonIn(*Canvas().panelHome, "BtnStart"));
    EXPECT_FALSE(GameManager::ins->isGamePlaying);
}

// The pointers to members let one loop run the same checks on all three switches. Each round turns
// its switch off and on again, so the next begins with everything on, which the check of the other
// flags needs.
TEST_F(SettingTest, EachSwitchFlipsItsOwnSettingStoresItAndMovesItsKnob) {
    struct Case {
        const char* button;
        bool SoundController::*flag;
        const char* key;
        engine::Ref<engine::Image> PanelSetting::*track;
        engine::Ref<SettingSwitch> PanelSetting::*knob;
    };
    const Case cases[] = {
        {"BtnSound", &SoundController::OnSound, PlayerPrefKeys::SOUND, &PanelSetting::imgSound,
         &PanelSetting::swSound},
        {"BtnMusic", &SoundController::OnMusic, PlayerPrefKeys::MUSIC, &PanelSetting::imgMusic,
         &PanelSetting::swMusic},
        {"BtnVibra", &SoundController::OnVibration, PlayerPrefKeys::VIBRATION, &PanelSetting::imgVibra,
         &PanelSetting::swVibra},
    };
    StartLevel(0);
    Home().BtnSetting();
    const PanelSetting& s = Setting();
    auto knobX = [&](const Case& c) { return (s.*c.knob)->knob->anchoredPosition.x; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(s.*c.knob);
        const float travel = (s.*c.knob)->travel;
        ASSERT_GT(travel, 0.f);
        // The knob sits at +travel when on and at -travel when off.
        EXPECT_EQ(knobX(c), travel);

        Tap(ButtonIn(Panel(), c.button));
        EXPECT_FALSE(Sound().*c.flag);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 1), 0);
        EXPECT_EQ((s.*c.track)->tint, s.c_Off);
        for (const Case& other : cases)
            if (&other != &c) {
                EXPECT_TRUE(Sound().*other.flag) << other.button;
            }
        // 30 steps are half a second, time for the knob to finish sliding; it must then stand
        // exactly at the end of its track.
        for (int i = 0; i < 30; ++i) engine.Step();
        EXPECT_EQ(knobX(c), -travel);

        Tap(ButtonIn(Panel(), c.button));
        EXPECT_TRUE(Sound().*c.flag);
        // Here the default is 0, the opposite of the expected value, so a missing entry cannot
        // pass for a stored one.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 0), 1);
        EXPECT_EQ((s.*c.track)->tint, s.c_On);
        for (int i = 0; i < 30; ++i) engine.Step();
        EXPECT_EQ(knobX(c), travel);
    }
}

TEST_F(SettingTest, AStoredSwitchOpensTheSettingsWithItsKnobAtOffAtOnce) {
    // Must be stored before StartLevel, so that the sound controller finds it when it starts.
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::MUSIC, 0);
    StartLevel(0);
    Home().BtnSetting();
    // No step is run after opening, so the knob must be placed at its end directly and not slide
    // there.
    EXPECT_EQ(Setting().swMusic->knob->anchoredPosition.x, -Setting().swMusic->travel);
    EXPECT_EQ(Setting().imgMusic->tint, Setting().c_Off);
    EXPECT_EQ(Setting().swSound->knob->anchoredPosition.x, Setting().swSound->travel);
}

class MusicTest : public SettingTest {
  protected:
    static engine::AudioSource& Channel() { return *Sound().BackgroundSound; }
    // Gives the clip's name, or an empty string when the channel is stopped or has no clip, so
    // silence and the wrong loop can be told apart.
    static std::string Playing() {
        const engine::AudioSource& c = Channel();
        return c.isPlaying() && c.clip ? c.clip->name() : "";
    }
};

TEST_F(MusicTest, TheHomeScreenAndTheRaceEachPlayTheirLoop) {
    StartLevel(0);
    EXPECT_EQ(Playing(), "music_home");
    EXPECT_TRUE(Channel().loop);
    Home().BtnStart();
    engine.Step();
    EXPECT_EQ(Playing(), "music_race");
    EXPECT_TRUE(Channel().loop);
}

TEST_F(MusicTest, TheMusicSwitchStopsTheMusicAndBringsItBack) {
    StartLevel(0);
    ASSERT_EQ(Playing(), "music_home");
    Home().BtnSetting();
    Tap(ButtonIn(Panel(), "BtnMusic"));
    EXPECT_EQ(Playing(), "");
    // Off, the race stays silent too.
    Tap(ButtonIn(Panel(), "BtnClose"));
    Home().BtnStart();
    engine.Step();
    EXPECT_EQ(Playing(), "");

    // Loading the scene again must not bring the music back, as the switch was stored as off.
    StartLevel(0);
    EXPECT_EQ(Playing(), "");
    Home().BtnSetting();
    Tap(ButtonIn(Panel(), "BtnMusic"));
    // The loop returns on the press itself, with no change of screen needed.
    EXPECT_EQ(Playing(), "music_home");
}

TEST_F(MusicTest, MusicSwitchedOnAfterAStartWithItOffBeginsTheScreensLoop) {
    // Off from the start, the loop never reached the channel: turning it on must still play it.
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::MUSIC, 0);
    StartLevel(0);
    EXPECT_EQ(Playing(), "");
    Home().BtnSetting();
    Tap(ButtonIn(Panel(), "BtnMusic"));
    EXPECT_EQ(Playing(), "music_home");
    // Switching on is stored too, over the 0 written at the start.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::MUSIC, 0), 1);
}

TEST_F(MusicTest, ComingBackFromTheShopDoesNotStartTheHomeLoopOver) {
    StartLevel(0);
    for (int i = 0; i < 60; ++i) engine.Step();
    // After 60 steps the loop is about a second in. Had the shop started it over, the channel
    // would be only a step or two from the beginning, below this time.
    const double before = Channel().time();
    ASSERT_GT(before, 0.5);
    Canvas().panelShop->OnShow();
    engine.Step();
    Canvas().panelShop->OnClose();
    engine.Step();
    EXPECT_EQ(Playing(), "music_home");
    EXPECT_GE(Channel().time(), before);
}

}  // namespace
}  // namespace snowbridge::testing
