/*
 * Splits ad mediation into requests and answers. The virtual calls ask for something by ad unit,
 * and the outcome comes back through the events member, which the implementation raises and the
 * game listens to. A full-screen ad is loaded, checked for readiness and then shown, and its later
 * stages are told by events rather than return values.
 */
#pragma once
// The ad mediation SDK as the game sees it: exactly the calls the ad wrapper makes and the events it
// listens to. A real network's SDK could stand behind this; LocalAdService is the house-ads one.
#include <string>

#include "services/sdk/SdkEvent.h"

namespace snowbridge::sdk {

// LocalAdService fills in revenue on loaded and hidden events too, so income is to be counted from
// the revenue-paid events, not wherever the field appears.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER", "MREC"
    std::string networkName;
    double revenue = 0.0;
};

struct AdError {
    int code = 0;
    std::string message;
    // Code 204 with message "No fill" reads "(204) No fill".
    std::string ToString() const { return "(" + std::to_string(code) + ") " + message; }
};

enum class BannerPosition { BottomCenter };

// The string is the ad unit. A failed load carries no AdInfo, as there is no ad to describe, while
// a failed display carries both.
struct AdMediationEvents {
    SdkEvent<> sdkInitialized;
    SdkEvent<const std::string&, const AdInfo&> interstitialLoaded;
    SdkEvent<const std::string&, const AdError&> interstitialLoadFailed;
    SdkEvent<const std::string&, const AdError&, const AdInfo&> interstitialDisplayFailed;
    SdkEvent<const std::string&, const AdInfo&> interstitialHidden;
    SdkEvent<const std::string&, const AdInfo&> rewardedLoaded;
    SdkEvent<const std::string&, const AdError&> rewardedLoadFailed;
    SdkEvent<const std::string&, const AdError&, const AdInfo&> rewardedDisplayFailed;
    SdkEvent<const std::string&, const AdInfo&> rewardedDisplayed;
    SdkEvent<const std::string&, const AdInfo&> rewardedClicked;
    SdkEvent<const std::string&, const AdInfo&> rewardedHidden;
    // The reward rests on this event, not on rewardedHidden, which LocalAdService also raises for
    // a card closed early.
    SdkEvent<const std::string&, const AdInfo&> rewardedReceivedReward;
    SdkEvent<const std::string&, const AdInfo&> interstitialRevenuePaid;
    SdkEvent<const std::string&, const AdInfo&> rewardedRevenuePaid;
    SdkEvent<const std::string&, const AdInfo&> bannerRevenuePaid;
    SdkEvent<const std::string&, const AdInfo&> mrecRevenuePaid;
};

class AdMediationSdk {
  public:
    virtual ~AdMediationSdk() = default;

    AdMediationEvents events;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Returning does not mean ready; sdkInitialized tells that.
    virtual void InitializeSdk() = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace snowbridge::sdk
