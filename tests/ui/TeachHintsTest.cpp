// The first levels teach: the hand until the first press, the line to go back for snow at a bare bridge
// tip, and neither again once the player has shown they know it, across reloads.
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "game/GameManager.h"
#include "racers/PlayerController.h"
#include "racers/SnowAtTip.h"
#include "support/GameFixture.h"
#include "support/RaceFixture.h"
#include "ui/TeachHints.h"

namespace snowbridge::testing {
namespace {

const engine::Vec2 kFinger{270.f, 400.f};

class TeachHintsTest : public GameTest {
  protected:
    void StartRace(int level) {
        StartLevel(level);
        PressStart(engine);
        engine.Step();
        engine.Step();
        ASSERT_TRUE(GameManager::ins->isGamePlaying);
    }
    // The hints live on the in-race header, which is hidden (and not found) outside a race.
    bool stickShown() {
        const TeachHints* h = engine::FindObjectOfType<TeachHints>();
        return h && h->stickShown();
    }
    bool snowShown() {
        const TeachHints* h = engine::FindObjectOfType<TeachHints>();
        return h && h->snowShown();
    }
    engine::Joystick& stick() { return *GameManager::ins->player->joystick; }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }
};

TEST_F(TeachHintsTest, HandShowsUntilAPressThatSteersThenNeverAgain) {
    StartRace(0);
    EXPECT_TRUE(stickShown());

    // A press that does not steer hides the hand while it lasts; it is not learned yet.
    engine.input().MouseDown(kFinger);
    Run(10);
    EXPECT_FALSE(stickShown());
    engine.input().MouseUp(kFinger);
    Run(2);
    EXPECT_TRUE(stickShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::HINT_STICK_LEARNED, 0), 0);

    // A drag past the stick's threshold is the player knowing it.
    engine.input().MouseDown(kFinger);
    engine.Step();
    engine.input().MouseMove(kFinger + engine::Vec2{0.f, 80.f});
    Run(5);
    engine.input().MouseUp(kFinger);
    Run(5);
    EXPECT_FALSE(stickShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::HINT_STICK_LEARNED, 0), 1);

    StartRace(0);
    Run(30);
    EXPECT_FALSE(stickShown()) << "the hand came back after the player had steered";
}

TEST_F(TeachHintsTest, HandOnlyOnTheFirstLevelsAndOnlyDuringPlay) {
    StartLevel(0);
    Run(5);
    EXPECT_FALSE(stickShown()) << "shown on the home screen, before the race";
    StartRace(2);
    EXPECT_TRUE(stickShown());
    StartRace(3);
    EXPECT_FALSE(stickShown());
}

TEST_F(TeachHintsTest, SnowHintAtABareTipUntilThePlayerGoesBack) {
    StartRace(0);
    PlayerController& player = *GameManager::ins->player;
    // Straight ahead: the guides lead to the bridge, the little snow of one island runs out on it.
    engine.input().MouseDown(kFinger);
    stick().SetInput({0.f, 1.f});
    int frames = 0;
    while (!OutOfSnowAtBridgeTip(player) && frames++ < 60 * 20) engine.Step();
    ASSERT_TRUE(OutOfSnowAtBridgeTip(player)) << "never stood out of snow on the bridge";
    EXPECT_FALSE(snowShown()) << "shown before the player has stood there a moment";
    Run(static_cast<int>(TeachHints::kTipDelay * 60.f) + 2);
    EXPECT_TRUE(snowShown());

    // Going back: still shown while on the bridge, learned once off it.
    stick().SetInput({0.f, -1.f});
    Run(3);
    EXPECT_TRUE(snowShown());
    frames = 0;
    while (player._isInBridge && frames++ < 60 * 10) engine.Step();
    engine.Step();
    EXPECT_FALSE(snowShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::HINT_SNOW_LEARNED, 0), 1);

    // Back at the tip without snow: not told again.
    stick().SetInput({0.f, 1.f});
    frames = 0;
    while (!OutOfSnowAtBridgeTip(player) && frames++ < 60 * 20) engine.Step();
    Run(60);
    EXPECT_FALSE(snowShown());
    stick().ClearInput();
    engine.input().MouseUp(kFinger);
}

}  // namespace
}  // namespace snowbridge::testing
