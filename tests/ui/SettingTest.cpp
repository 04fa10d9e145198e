#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "ui/PanelSetting.h"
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
    ASSERT_TRUE(Sound().OnSound);
    ASSERT_TRUE(Sound().OnVibration);
    EXPECT_FALSE(Panel().activeSelf());
    Tap(ButtonIn(*Canvas().panelHome, "BtnSetting"));
    ASSERT_TRUE(Panel().activeSelf());
    const PanelSetting& s = Setting();
    ASSERT_NE(s.c_On, s.c_Off);
    EXPECT_EQ(s.imgSound->tint, s.c_On);
    EXPECT_EQ(s.imgVibra->tint, s.c_On);

    Tap(ButtonIn(Panel(), "BtnSound"));
    EXPECT_FALSE(Sound().OnSound);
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

    Sound().ChangeVibration();
    Home().BtnSetting();
    EXPECT_EQ(Setting().imgSound->tint, Setting().c_On);
    EXPECT_EQ(Setting().imgVibra->tint, Setting().c_Off);
}

TEST_F(SettingTest, TheOpenSettingsKeepPressesFromTheHomeScreenBelow) {
    StartLevel(0);
    Home().BtnSetting();
    Tap(ButtonIn(*Canvas().panelHome, "BtnStart"));
    EXPECT_FALSE(GameManager::ins->isGamePlaying);
}

}  // namespace
}  // namespace snowbridge::testing
