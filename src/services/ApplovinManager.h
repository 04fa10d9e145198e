#pragma once
// ApplovinManager: the wrapper around the ad mediation SDK, on the same object as the ad facade. It
// initialises the SDK, keeps one interstitial and one rewarded ad loaded (reloading after 2, 4, 8 ...
// seconds of game time when loads fail), shows the bottom banner, stops the game clock (time scale 0)
// while a full-screen ad is on screen, reports each rewarded ad's outcome to the caller waiting for it,
// and sends every impression's revenue as "ad_impression" straight to the analytics SDK.
//
// Every log line starts with 31 hyphens. A display that fails gives the clock back (time scale 1), so
// play never stays paused behind an ad that never came up.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "services/GlimmerfoxConfig.h"
#include "services/sdk/AdMediationSdk.h"
#include "services/sdk/AnalyticsSdk.h"

namespace snowbridge {

struct ServiceSettings;

class ApplovinManager : public engine::Component {
  public:
    std::string MAX_SdkKey;
    std::string MAX_BannerAdUnitId;
    std::string MAX_InterstitialAdUnitId;
    std::string MAX_RewardedAdUnitId;
    bool MAX_Initialized = false;
    bool MAX_isBannerShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    std::function<void(bool)> RewardedAdCallback;
    bool MAX_RewardedAdLoaded = false;
    GlimmerfoxConfig mConfig;

    // Editor data: the SDKs, and the settings the key, the built-in unit ids and the resource come from.
    std::shared_ptr<sdk::AdMediationSdk> mediation;
    std::shared_ptr<sdk::AnalyticsSdk> analytics;
    std::shared_ptr<const ServiceSettings> settings;

    void ShowInterstitialDelay(float seconds, std::function<void()> callback);
    void ShowRewardedAd(std::function<void(bool)> callback);
    void ShowBannerDelay(float seconds);
    void ToggleBannerVisibility();
    engine::SequenceRef Delay(float seconds, std::function<void()> callback);

    static void DebugLog(const std::string& message);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnSdkInitialized();
    void LoadInterstitial();
    void ShowInterstitial(const std::function<void()>& callback);
    void LoadRewardedAd();
    void ShowRewardedStep();
    void RunRewardedCallback(bool earned);
    void ShowBannerNow();
    void OnAdRevenuePaid(const sdk::AdInfo& info);
    engine::Sequence ie_Delay(float seconds, std::function<void()> callback);
};

}  // namespace snowbridge
