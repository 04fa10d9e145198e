#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "audio/SoundController.h"
#include "devtools/DeveloperMode.h"
#include "engine/ui/InputField.h"
#include "game/Const.h"
#include "game/GlobalSetting.h"
#include "i18n/GameLanguage.h"
#include "progress/DataManager.h"
#include "services/FirebaseManager.h"
#include "support/GameFixture.h"
#include "ui/CanvasManager.h"
#include "ui/Panel_Home.h"

namespace snowbridge::testing {
namespace {

// A preference file as an earlier version of the game left it, every value away from its default. A
// key whose text changes in the game no longer finds its value here, and the reader falls back to
// its default.
constexpr const char* kSavedGame = R"({"version":1,
  "ints":{"DEV_MODE":1,"FirstLoading":1,"Level":4,"MUSIC":0,"SOUND":0,"ShopPurchasePending":300,
          "VIBRATION":0,"inter_resume":1,"inter_time":40,"rate_config":9,"show_ads":0},
  "strings":{"PlayerData":"{\"coinCollected\":1234,\"skinUsed\":2,\"skinCollected\":[0,2]}",
             "SETTING_LANG":"FR","player_name":"Ann"}})";

class SavedPrefsTest : public ::testing::Test {
  protected:
    SavedPrefsTest() {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "prefs.json") << kSavedGame;
    }
    ~SavedPrefsTest() override { std::filesystem::remove_all(dir_); }

    engine::EngineConfig Config() const {
        engine::EngineConfig config = SeededConfig(1);
        config.prefsPath = (dir_ / "prefs.json").string();
        return config;
    }

  private:
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("snowbridge-saved-prefs-" + std::to_string(::getpid()));
};

TEST_F(SavedPrefsTest, EveryReaderFindsItsValueInAnOlderSavedGame) {
    engine::Engine engine(Config());
    // The ad pacing values, which the remote configuration replaces once it has been fetched.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::FIREBASE_REMOTE_CONFIG_TIME, 0), 40);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::FIREBASE_REMOTE_CONFIG_RESUME, 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::FIREBASE_LEVEL_SHOW_RATE_CONFIG, 0), 9);
    StartApp(engine);
    ASSERT_TRUE(RunUntilHome(engine));

    ASSERT_TRUE(GameManager::ins);
    EXPECT_EQ(GameManager::ins->level, 4) << PlayerPrefKeys::LEVEL;
    const Panel_Home* home = CanvasManager::ins->panelHome->GetComponent<Panel_Home>();
    ASSERT_TRUE(home && home->txtPlayerName);
    EXPECT_EQ(home->txtPlayerName->text(), "Ann") << PlayerPrefKeys::PLAYER_NAME;
    ASSERT_TRUE(SoundController::ins);
    EXPECT_FALSE(SoundController::ins->OnSound) << PlayerPrefKeys::SOUND;
    EXPECT_FALSE(SoundController::ins->OnMusic) << PlayerPrefKeys::MUSIC;
    EXPECT_FALSE(SoundController::ins->OnVibration) << PlayerPrefKeys::VIBRATION;
    ASSERT_TRUE(GameLanguage::Instance());
    EXPECT_EQ(GameLanguage::Instance()->crr_lang_code, "FR") << PlayerPrefKeys::SETTING_LANG;
    ASSERT_TRUE(GlobalSetting::Instance());
    EXPECT_FALSE(GlobalSetting::Instance()->canShowAds) << Const::SHOW_AD;
    EXPECT_TRUE(DeveloperMode::Stored()) << PlayerPrefKeys::DEV_MODE;
    // The record's gold, and the unfinished purchase's price given back on the way.
    ASSERT_TRUE(DataManager::Instance());
    EXPECT_EQ(DataManager::Instance()->playerData.coinCollected, 1234 + 300)
        << PlayerPrefKeys::PLAYER_DATA << ", " << PlayerPrefKeys::SHOP_PURCHASE_PENDING;
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPrefKeys::SHOP_PURCHASE_PENDING));
    // The first loading was done before: it is not announced again.
    auto recorder =
        std::dynamic_pointer_cast<sdk::RecordingAnalytics>(FirebaseManager::Instance->analytics());
    ASSERT_TRUE(recorder);
    for (const auto& event : recorder->events)
        EXPECT_NE(event.name, "first_loading_complete") << PlayerPrefKeys::FIRST_LOADING;
    // The worn skin comes from the record too.
    EXPECT_EQ(DataManager::Instance()->playerData.skinUsed, PlayerSkin::Skin_2);
    engine.Quit();
}

}  // namespace
}  // namespace snowbridge::testing
