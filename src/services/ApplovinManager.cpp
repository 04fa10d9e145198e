/*
 * Drives the ad SDK through its events. Start subscribes and initialises it, and the initialised
 * event then hooks up the per-format handlers, requests the first ads and puts up the banner. From
 * there the handlers keep the cycle going: a hidden or failed ad restarts the clock and requests
 * the next one. Show requests stop the clock and hand over to the SDK, and a rewarded request
 * leaves its callback in a single slot until an outcome arrives. Callbacks that may run later hold
 * a Ref and test it, because the component can be gone by then.
 */
#include "services/ApplovinManager.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "services/ServiceSettings.h"

namespace snowbridge {

namespace {

constexpr const char* kHyphens = "-------------------------------";

void SetTimeScale(float scale) {
    engine::Time::setTimeScale(scale);
}

// The handlers raise the attempt count before calling this, so the first failure waits 2^1 = 2 s
// and the third 2^3 = 8 s.
float RetryDelay(int attempt) {
    return std::pow(2.f, static_cast<float>(attempt));
}

}  // namespace

void ApplovinManager::DebugLog(const std::string& message) {
    engine::Debug::Log(kHyphens + message);
}

void ApplovinManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (settings) {
        MAX_SdkKey = settings->account.sdkKey;
        MAX_BannerAdUnitId = settings->account.bannerAdUnitId;
        MAX_InterstitialAdUnitId = settings->account.interstitialAdUnitId;
        MAX_RewardedAdUnitId = settings->account.rewardedAdUnitId;
        mConfig = settings->glimmerfox;
    }
    // Runs after the account's ids are copied, so the order makes the resource's ids the ones in
    // use.
    MAX_BannerAdUnitId = mConfig.bannerID_AppLovin;
    MAX_InterstitialAdUnitId = mConfig.interID_AppLovin;
    MAX_RewardedAdUnitId = mConfig.rewardID_AppLovin;
}

void ApplovinManager::Start() {
    // Set before the SDK is even looked for, so it says that Start has run, not that the SDK is
    // up. That is why the show methods test mediation as well.
    MAX_Initialized = true;
    if (!mediation) {
        DebugLog("no ad mediation SDK");
        return;
    }
    engine::Ref<ApplovinManager> self(this);
    // Subscribed before InitializeSdk is called, so the event can't be missed even if it is raised
    // during that call.
    mediation->events.sdkInitialized.Subscribe([self] {
        if (ApplovinManager* m = self.get()) m->OnSdkInitialized();
    });
    mediation->SetSdkKey(MAX_SdkKey);
    // One handler serves all four formats, since the info passed with the event carries the format
    // and unit to report.
    auto revenue = [self](const std::string&, const sdk::AdInfo& info) {
        if (ApplovinManager* m = self.get()) m->OnAdRevenuePaid(info);
    };
    mediation->events.interstitialRevenuePaid.Subscribe(revenue);
    mediation->events.rewardedRevenuePaid.Subscribe(revenue);
    mediation->events.bannerRevenuePaid.Subscribe(revenue);
    mediation->events.mrecRevenuePaid.Subscribe(revenue);
    mediation->InitializeSdk();
}

void ApplovinManager::OnSdkInitialized() {
    DebugLog("AppLovin SDK is initialized.");
    engine::Ref<ApplovinManager> self(this);
    sdk::AdMediationEvents& ev = mediation->events;

    ev.interstitialLoaded.Subscribe([self](const std::string&, const sdk::AdInfo&) {
        if (ApplovinManager* m = self.get()) {
            DebugLog("MAX Interstitial Ad loaded");
            // Success ends the back-off, so the next failure starts again at 2 s.
            m->interstitialRetryAttempt = 0;
        }
    });
    ev.interstitialLoadFailed.Subscribe([self](const std::string&, const sdk::AdError& error) {
        ApplovinManager* m = self.get();
        if (!m) return;
        DebugLog("MAX Interstitial failed to load with error code: " + error.ToString());
        ++m->interstitialRetryAttempt;
        // The wait runs on game time, so it stands still while a full-screen ad has the clock
        // stopped.
        m->Delay(RetryDelay(m->interstitialRetryAttempt), [self] {
            if (ApplovinManager* again = self.get()) again->LoadInterstitial();
        });
    });
    ev.interstitialDisplayFailed.Subscribe(
        [self](const std::string&, const sdk::AdError& error, const sdk::AdInfo&) {
            ApplovinManager* m = self.get();
            if (!m) return;
            DebugLog("MAX Interstitial failed to display with error code: " + error.ToString());
            SetTimeScale(1.f);
            m->LoadInterstitial();
        });
    ev.interstitialHidden.Subscribe([self](const std::string&, const sdk::AdInfo&) {
        ApplovinManager* m = self.get();
        if (!m) return;
        DebugLog("MAX Interstitial dismissed");
        SetTimeScale(1.f);
        m->LoadInterstitial();
    });
    // Requested only once the interstitial handlers are in place; otherwise an early result could
    // go unheard and neither a retry nor a reload would follow.
    LoadInterstitial();

    ev.rewardedLoaded.Subscribe([self](const std::string&, const sdk::AdInfo&) {
        ApplovinManager* m = self.get();
        if (!m) return;
        DebugLog("MAX Rewarded Ad loaded");
        m->rewardedRetryAttempt = 0;
        // This flag is what AdsManager::IsRewardReady reports; it stays true until the next show
        // request clears it.
        m->MAX_RewardedAdLoaded = true;
    });
    ev.rewardedLoadFailed.Subscribe([self](const std::string&, const sdk::AdError& error) {
        ApplovinManager* m = self.get();
        if (!m) return;
        DebugLog("MAX Rewarded Ad failed to load with error code: " + error.ToString());
        ++m->rewardedRetryAttempt;
        m->Delay(RetryDelay(m->rewardedRetryAttempt), [self] {
            if (ApplovinManager* again = self.get()) again->LoadRewardedAd();
        });
    });
    ev.rewardedDisplayFailed.Subscribe(
        [self](const std::string&, const sdk::AdError& error, const sdk::AdInfo&) {
            ApplovinManager* m = self.get();
            if (!m) return;
            DebugLog("MAX Rewarded Ad failed to display with error code: " + error.ToString());
            SetTimeScale(1.f);
            m->LoadRewardedAd();
            // The answer goes last, with the clock running and a new load requested, because the
            // caller's code may act on it at once.
            m->RunRewardedCallback(false);
        });
    ev.rewardedDisplayed.Subscribe(
        [](const std::string&, const sdk::AdInfo&) { DebugLog("MAX Rewarded Ad displayed"); });
    ev.rewardedClicked.Subscribe(
        [](const std::string&, const sdk::AdInfo&) { DebugLog("MAX Rewarded Ad clicked"); });
    // Leaves RewardedAdCallback in place, so a reward event that arrives after the ad is hidden
    // still reaches its caller. If none arrives, the callback stays stored until the next request
    // overwrites it.
    ev.rewardedHidden.Subscribe([self](const std::string&, const sdk::AdInfo&) {
        ApplovinManager* m = self.get();
        if (!m) return;
        DebugLog("MAX Rewarded Ad dismissed");
        SetTimeScale(1.f);
        m->LoadRewardedAd();
    });
    ev.rewardedReceivedReward.Subscribe([self](const std::string&, const sdk::AdInfo&) {
        ApplovinManager* m = self.get();
        if (!m) return;
        DebugLog("MAX Rewarded Ad received reward");
        m->RunRewardedCallback(true);
        SetTimeScale(1.f);
    });
    LoadRewardedAd();

    if (MAX_Initialized) {
        DebugLog("MAX Initialized banner ad.");
        // The banner is created and set up before ShowBannerNow below asks for it by the same unit
        // id. The last colour argument, 0, makes the background fully transparent.
        mediation->CreateBanner(MAX_BannerAdUnitId, sdk::BannerPosition::BottomCenter);
        mediation->SetBannerExtraParameter(MAX_BannerAdUnitId, "adative_banner", "true");
        mediation->SetBannerBackgroundColor(MAX_BannerAdUnitId, 1.f, 1.f, 1.f, 0.f);
    }
    ShowBannerNow();
    if (const AdsManager* ads = GetComponent<AdsManager>(); ads && ads->ENABLE_DEBUG)
        mediation->ShowMediationDebugger();
}

// Uses mediation without a test, so callers must know that it is set. The event handlers exist
// only when it is, and ShowInterstitial checks first.
void ApplovinManager::LoadInterstitial() {
    DebugLog("MAX Interstitial Ad Loading...");
    mediation->LoadInterstitial(MAX_InterstitialAdUnitId);
}

// Even a delay of 0 goes through the coroutine, and readiness is tested only after the wait, not
// when the request is made.
void ApplovinManager::ShowInterstitialDelay(float seconds, std::function<void()> callback) {
    DebugLog("ShowInterstitialDelay");
    engine::Ref<ApplovinManager> self(this);
    Delay(seconds, [self, callback = std::move(callback)] {
        if (ApplovinManager* m = self.get()) m->ShowInterstitial(callback);
    });
}

void ApplovinManager::ShowInterstitial(const std::function<void()>& callback) {
    if (!MAX_Initialized || !mediation) return;
    if (!mediation->IsInterstitialReady(MAX_InterstitialAdUnitId)) {
        DebugLog("MAX Interstitial Ad not ready");
        // Asks for a load so that a later request can succeed. The callback is not run, which is
        // how the facade knows to leave its interval timer alone.
        LoadInterstitial();
        return;
    }
    // Stopped before the SDK is called: if the display fails inside that call, the handler's
    // return to scale 1 comes second and stands. The other way round, the clock would stay at 0.
    SetTimeScale(0.f);
    DebugLog("MAX Interstitial Ad Showing");
    mediation->ShowInterstitial(MAX_InterstitialAdUnitId);
    // Runs as soon as the ad has been requested, not when the player closes it.
    if (callback) callback();
}

void ApplovinManager::LoadRewardedAd() {
    DebugLog("MAX Rewarded Ad Loading...");
    mediation->LoadRewardedAd(MAX_RewardedAdUnitId);
}

void ApplovinManager::ShowRewardedAd(std::function<void(bool)> callback) {
    DebugLog("ShowRewardedAd");
    // There is one slot, so a new request replaces a callback still waiting and the older one is
    // never run.
    RewardedAdCallback = std::move(callback);
    ShowRewardedStep();
}

void ApplovinManager::ShowRewardedStep() {
    // Cleared whether or not an ad is ready; only the next rewardedLoaded event sets it again.
    MAX_RewardedAdLoaded = false;
    if (mediation && mediation->IsRewardedAdReady(MAX_RewardedAdUnitId)) {
        SetTimeScale(0.f);
        DebugLog("MAX Rewarded Ad Showing");
        mediation->ShowRewardedAd(MAX_RewardedAdUnitId);
        return;
    }
    DebugLog("MAX Rewarded Ad not ready");
    // Without mediation there is nothing to load, but the caller still gets its false.
    if (mediation) LoadRewardedAd();
    RunRewardedCallback(false);
}

void ApplovinManager::RunRewardedCallback(bool earned) {
    // Cleared before it runs: a callback that asks for the next ad must not lose its own.
    std::function<void(bool)> callback = std::move(RewardedAdCallback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly. A
    // second outcome for the same ad then finds no callback and pays out nothing twice.
    RewardedAdCallback = nullptr;
    if (callback) callback(earned);
}

void ApplovinManager::ShowBannerDelay(float seconds) {
    engine::Ref<ApplovinManager> self(this);
    Delay(seconds, [self] {
        if (ApplovinManager* m = self.get()) m->ShowBannerNow();
    });
}

void ApplovinManager::ShowBannerNow() {
    if (!MAX_Initialized || !mediation) return;
    DebugLog("MAX Showing banner ad.");
    mediation->ShowBanner(MAX_BannerAdUnitId);
    MAX_isBannerShowing = true;
}

void ApplovinManager::ToggleBannerVisibility() {
    DebugLog("ToggleBannerVisibility");
    if (!MAX_Initialized || !mediation) return;
    // Goes by the flag kept here, not by asking the SDK, so code that shows or hides the banner
    // must keep the flag in step.
    if (MAX_isBannerShowing)
        mediation->HideBanner(MAX_BannerAdUnitId);
    else
        mediation->ShowBanner(MAX_BannerAdUnitId);
    MAX_isBannerShowing = !MAX_isBannerShowing;
}

engine::SequenceRef ApplovinManager::Delay(float seconds, std::function<void()> callback) {
    return StartCoroutine(ie_Delay(seconds, std::move(callback)));
}

// Both parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle once the caller returns during the wait.
engine::Sequence ApplovinManager::ie_Delay(float seconds, std::function<void()> callback) {
    co_await engine::Wait(seconds);
    if (callback) callback();
}

// Prefers the analytics SDK set on this component and falls back to the one FirebaseManager holds.
// With neither, the impression is dropped silently.
void ApplovinManager::OnAdRevenuePaid(const sdk::AdInfo& info) {
    std::shared_ptr<sdk::AnalyticsSdk> target = analytics;
    if (!target)
        if (FirebaseManager* fb = FirebaseManager::Instance.get()) target = fb->analytics();
    if (!target) return;
    target->LogEvent({"ad_impression",
                      {{"ad_platform", std::string("AppLovin")},
                       {"ad_source", info.networkName},
                       {"ad_unit_name", info.adUnitIdentifier},
                       {"ad_format", info.adFormat},
                       {"value", info.revenue},
                       {"currency", std::string("USD")}}});
}

}  // namespace snowbridge
