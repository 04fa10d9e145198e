// The features a rewarded ad unlocks, end to end through the house ads: the bigger snowball from the
// home screen, a random skin from the shop, the skin offered after a win.
#include <gtest/gtest.h>

#include "racers/PlayerController.h"
#include "services/AdsManager.h"
#include "services/LocalAdsDriver.h"
#include "ui/PanelShop.h"
#include "ui/Panel_Home.h"
#include "ui/Panel_UnlockSkin.h"
#include "ui/ShopFixture.h"

namespace snowbridge::testing {
namespace {

// 15 draws 0.15 s apart.
constexpr int kRouletteFrames = 135;

// The tests share one path: StartWithAdReady brings up level 0 with an ad loaded, a tap asks for
// the ad, and WatchToTheEnd runs it out before the reward is checked.
class AdGatedFeaturesTest : public ShopFixture {
  protected:
    static PanelShop& Shop() { return *Canvas().panelShop; }
    // Steps until the ad service reports a rewarded ad, at most 120 frames, so an ad that never
    // loads fails here instead of hanging. The extra step gives the screens one whole frame with
    // the ad ready before a test looks at them.
    void StartWithAdReady() {
        StartLevel(0);
        for (int i = 0; i < 120 && !AdsManager::Instance->IsRewardReady(); ++i) engine.Step();
        ASSERT_TRUE(AdsManager::Instance->IsRewardReady());
        engine.Step();
    }
    static sdk::LocalAdService& Service() {
        return *AdsManager::Instance->GetComponent<LocalAdsDriver>()->service;
    }
    // Through the countdown to the reward.
    void WatchToTheEnd() {
        ASSERT_TRUE(Service().showing()) << "a rewarded ad came up";
        // Two frames beyond the configured countdown leave room for the reward to be handed over.
        engine.RunFrames(Service().config().rewardedCountdownFrames + 2);
    }
};

TEST_F(AdGatedFeaturesTest, TheBiggerSnowballStartsTheRaceWithTheLargestBall) {
    StartWithAdReady();
    ASSERT_TRUE(Home().btnAddSize->activeSelf()) << "offered once an ad is ready";
    Tap(ButtonIn(*Canvas().panelHome, "BtnAddSize"));
    EXPECT_FALSE(GameManager::ins->isGamePlaying) << "not before the reward";
    WatchToTheEnd();
    EXPECT_TRUE(GameManager::ins->isGamePlaying);
    EXPECT_FLOAT_EQ(GameManager::ins->player->GetSnowSize(), 1.f);
}

TEST_F(AdGatedFeaturesTest, TheShopsAdButtonRollsTheRouletteForASkinNotOwned) {
    StartWithAdReady();
    // With a single skin owned, the prize shows as the count going from 1 to 2, whichever skin is
    // drawn.
    Own({PlayerSkin::Skin_0});
    Home().BtnShop();
    ASSERT_TRUE(Shop().btnUnlockAds->IsInteractable());
    const int gold = Record().coinCollected;
    Tap(ButtonIn(Shop().gameObject(), "BtnUnlockAds"));
    WatchToTheEnd();
    EXPECT_EQ(Record().skinCollected.size(), 1u) << "the roulette is still rolling";
    // Fifteen draws of 0.15 s take 2.25 s, which is 135 frames at 60 a second; five more cover the
    // award itself.
    engine.RunFrames(kRouletteFrames + 5);
    EXPECT_EQ(Record().skinCollected.size(), 2u);
    EXPECT_EQ(Record().coinCollected, gold) << "an ad costs no gold";
}

TEST_F(AdGatedFeaturesTest, TheSkinOfferedAfterAWinIsClaimedByWatchingAnAd) {
    StartWithAdReady();
    Own({PlayerSkin::Skin_0});
    // Counts the close callback, which must run exactly once for a claimed skin.
    int closed = 0;
    Canvas().panelUnlockSkin->OnShow([&] { ++closed; }, PlayerSkin::Skin_5);
    engine.Step();
    Tap(ButtonIn(Canvas().panelUnlockSkin->gameObject(), "BtnUnLock"));
    WatchToTheEnd();
    EXPECT_TRUE(Record().CheckSkinCollected(PlayerSkin::Skin_5));
    EXPECT_EQ(Record().skinUsed, PlayerSkin::Skin_5);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace snowbridge::testing
