// The cheat panel checks the numbers typed into it and changes nothing.
#include <gtest/gtest.h>

#include "devtools/TestManager.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "progress/DataManager.h"
#include "support/GameFixture.h"

namespace snowbridge::testing {
namespace {

using TestManagerTest = GameTest;

// Each case types a text, presses one button and then looks at the coins in memory, the saved
// player data and the stored level. All three must stay as they were, whether the text was
// accepted or not.
TEST_F(TestManagerTest, TheValueButtonsOnlyCheckTheTypedText) {
    StartLevel(0);
    // Saved before the copy below is taken, so that a button which wrote the player data with
    // other coins would make the two strings differ.
    DataManager::Instance()->playerData.coinCollected = 1200;
    DataManager::Instance()->SaveData();
    const std::string saved = engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA, "");
    TestManager* test = engine::FindObjectsOfType<TestManager>(true).front();

    struct Case {
        // Pointers to members let one table pair each input field with the button that reads it.
        engine::Ref<engine::InputField> TestManager::*field;
        void (TestManager::*button)();
        const char* text;
        int errors;
    };
    // The texts sit on both sides of the 32-bit int range: 2147483647 passes, while 2147483648 and
    // -2147483649 are errors. The whole text has to be a number, so the trailing space in "12 "
    // fails, but a negative such as -1 passes.
    const Case cases[] = {
        {&TestManager::txtGold, &TestManager::AddGold, "500", 0},
        {&TestManager::txtGold, &TestManager::AddGold, "abc", 1},
        {&TestManager::txtGold, &TestManager::AddGold, "", 1},
        {&TestManager::txtGold, &TestManager::AddGold, "2147483648", 1},
        {&TestManager::txtGold, &TestManager::AddGold, "-1", 0},
        {&TestManager::txtGold, &TestManager::AddGold, "2147483647", 0},
        {&TestManager::txtGold, &TestManager::AddGold, "12 ", 1},
        {&TestManager::txtGem, &TestManager::AddGem, "abc", 1},
        {&TestManager::txtEnergy, &TestManager::AddEnergy, "-2147483649", 1},
        {&TestManager::txtLevelOpen, &TestManager::OpenLevel, "abc", 1},
        {&TestManager::txtLevelOpen, &TestManager::OpenLevel, "7", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        (test->*c.field)->setText(c.text);
        // Clearing here leaves only what this one press logs.
        engine.log().Clear();
        (test->*c.button)();
        int errors = 0;
        for (const auto& e : engine.log().entries()) errors += e.level == engine::Log::Level::Error;
        EXPECT_EQ(errors, c.errors);
        // The total is compared as well as the errors, so an accepted number must log nothing at
        // all.
        EXPECT_EQ(engine.log().entries().size(), static_cast<std::size_t>(c.errors));
        if (c.errors) {
            // The error has to quote the text exactly as typed, spaces included.
            EXPECT_NE(engine.log().entries().back().text.find(std::string("\"") + c.text + "\""),
                      std::string::npos);
        }
        EXPECT_EQ(DataManager::Instance()->playerData.coinCollected, 1200);
        EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA, ""), saved);
        // The default of -1 tells a missing key from a stored 0, so this also shows that OpenLevel
        // with "7" did not store 7.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -1), 0);
    }
}

// isTest follows the enabled flag of the toggle component, not its on/off value. It is read when
// the panel is shown and again by changeEnable().
TEST_F(TestManagerTest, TheTestingSwitchFollowsWhetherItsToggleIsEnabled) {
    StartLevel(0);
    TestManager* test = engine::FindObjectsOfType<TestManager>(true).front();
    test->Show();
    EXPECT_TRUE(test->gameObject().activeSelf());
    EXPECT_TRUE(test->isTest);
    test->toggleEnable->setEnabled(false);
    test->changeEnable();
    EXPECT_FALSE(test->isTest);
    // changeEnable() is not called this time, so only the reopening can turn isTest back on.
    test->toggleEnable->setEnabled(true);
    test->Close();
    test->Show();  // Enabling the panel reads it again.
    EXPECT_TRUE(test->isTest);
    // The switches and the clear button change nothing.
    const std::string saved = engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA, "");
    // setIsOn really flips the toggles, yet the two flags on the panel must stay false.
    test->toggleBlueBg->setIsOn(true);
    test->toggleNerverDie->setIsOn(true);
    test->ClearGameData();
    EXPECT_FALSE(test->isBlueBg);
    EXPECT_FALSE(test->isNerverDie);
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerPrefKeys::PLAYER_DATA, ""), saved);
}

}  // namespace
}  // namespace snowbridge::testing
