// The ad cards mirror the house ads: which card is up, when the close buttons wake, the countdown,
// and the banner strip under no card.
#include "engine/core/FindObjects.h"
#include "engine/ui/Button.h"
#include "services/AdsManager.h"
#include "services/ApplovinManager.h"
#include "services/LocalAdsDriver.h"
#include "support/GameFixture.h"
#include "ui/AdCardView.h"

namespace snowbridge::testing {
namespace {

class AdCardsTest : public GameTest {
  protected:
    void SetUp() override {
        StartLevel(0);
        ads = AdsManager::Instance;
        // The tests read their frame counts from this service's config instead of repeating them,
        // so changed card timings move the waits too.
        service = ads->GetComponent<LocalAdsDriver>()->service;
        view = engine::Ref<AdCardView>(engine::FindObjectOfType<AdCardView>());
        ASSERT_TRUE(view);
        // A rewarded ad may need some frames to become ready, so this steps until it is, giving up
        // after 120 steps. Running out isn't reported here.
        for (int i = 0; i < 120 && !ads->IsRewardReady(); ++i) engine.Step();
    }
    // A null card counts as down, and so does one whose parent is inactive.
    static bool Up(const engine::Ref<engine::GameObject>& card) { return card && card->activeInHierarchy(); }

    engine::Ref<AdsManager> ads;
    std::shared_ptr<sdk::LocalAdService> service;
    engine::Ref<AdCardView> view;
};

TEST_F(AdCardsTest, TheInterstitialCardsCloseButtonWakesAfterItsDelay) {
    EXPECT_TRUE(Up(view->bannerStrip));
    ads->ShowInterstitial(nullptr, true);
    engine.RunFrames(2);
    EXPECT_TRUE(Up(view->interstitialCard));
    EXPECT_FALSE(Up(view->bannerStrip)) << "the card covers the banner";
    EXPECT_FALSE(view->txtSkinName->text.empty());
    EXPECT_FALSE(view->btnCloseInterstitial->IsInteractable());
    engine.RunFrames(service->config().interstitialCloseDelayFrames);
    EXPECT_TRUE(view->btnCloseInterstitial->IsInteractable());
    // Counted on top of the frames already run, so the card's whole stay has passed. No button is
    // pressed: the card goes by itself and the banner returns.
    engine.RunFrames(service->config().interstitialSelfCloseFrames);
    EXPECT_FALSE(Up(view->interstitialCard));
    EXPECT_TRUE(Up(view->bannerStrip));
}

TEST_F(AdCardsTest, TheRewardedCardCountsDownThenOffersItsCloseButton) {
    ads->ShowReward(nullptr);
    engine.RunFrames(2);
    ASSERT_TRUE(Up(view->rewardedCard));
    EXPECT_EQ(view->txtCountdown->text, "5");
    EXPECT_FALSE(Up(engine::Ref<engine::GameObject>(view->btnCloseRewarded->gameObject())));
    EXPECT_TRUE(Up(engine::Ref<engine::GameObject>(view->btnSkip->gameObject())));
    // 120 frames take the countdown from 5 to 3, which is 60 frames to a count. The next wait runs
    // only the rest of the configured countdown.
    engine.RunFrames(120);
    EXPECT_EQ(view->txtCountdown->text, "3");
    engine.RunFrames(service->config().rewardedCountdownFrames - 120);
    EXPECT_TRUE(Up(view->objRewardEarned));
    EXPECT_FALSE(Up(view->objCountdown));
    EXPECT_TRUE(Up(engine::Ref<engine::GameObject>(view->btnCloseRewarded->gameObject())));
}

}  // namespace
}  // namespace snowbridge::testing
