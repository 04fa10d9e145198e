#pragma once
// AdsManager: the one facade through which the game asks for ads. It paces interstitials at breaks of
// play by the minimum interval "inter_time" (game seconds since the last one shown through it), shows
// one whenever the app regains focus while "inter_resume" is on, and forwards every request to the
// mediation wrapper (ApplovinManager) on its own object. At creation it sets the frame-rate policy,
// points the attribution SDK at its host and brings up the social SDK.
//
// Game time stops while a full-screen ad is on screen, so the interval timer does not run during one.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/sdk/AttributionSdk.h"
#include "services/sdk/SocialSdk.h"

namespace snowbridge {

class ApplovinManager;

class AdsManager : public engine::Component {
  public:
    static inline engine::Ref<AdsManager> Instance;

    bool ENABLE_DEBUG = false;
    // When set, the course already placed in the scene is used instead of building one.
    bool IS_TEST_MAP = false;
    bool IS_SHOW_ADS_EDITOR = false;
    bool isSpamAds = false;
    float _timeInter = 0.f;
    float _timeCollectGc = 0.f;

    // Editor data: the social and attribution SDKs and the attribution host (account configuration).
    std::shared_ptr<sdk::SocialSdk> social;
    std::shared_ptr<sdk::AttributionSdk> attribution;
    std::string attributionHost;

    // Asks for an interstitial at a break of play; with `resume` the interval rule is skipped. The
    // callback is never run (callers pass nothing).
    void ShowInterstitial(std::function<void()> callback, bool resume);
    // Shows a rewarded ad; `callback` gets true when the reward was earned, false at once when none
    // could be shown, and nothing when the player closes the ad before earning it.
    void ShowReward(std::function<void(bool)> callback);
    bool IsRewardReady() const;
    // The banner, after 1 s of game time.
    void ShowBanner();

  protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

  private:
    ApplovinManager* Wrapper() const;
};

}  // namespace snowbridge
