#pragma once
// LocalAdService: the house-ads mediation service that makes the game whole offline. Loads succeed or
// fail after a latency in real seconds, by the configured fill pattern; a shown ad is a card the game
// draws over itself (AdCardView reads `showing()`); revenue events carry the configured figures and
// this service's network name. Events reach the game from Update, once a frame, on the main thread,
// never from inside the call that caused them, as a real SDK delivers them.
//
// With nobody at the window (headless, autoplay, scripts) every card closes itself after its
// configured number of frames, and a rewarded card earns its reward when its countdown runs out.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/sdk/AdMediationSdk.h"
#include "services/sdk/HouseAdsConfig.h"

namespace snowbridge::sdk {

enum class AdKind { Interstitial, Rewarded };

class LocalAdService final : public AdMediationSdk {
  public:
    struct Showing {
        AdKind kind;
        std::string unit;
        int frames = 0;  // Real frames since the card came up.
        bool rewardEarned = false;
    };
    struct Stats {
        int interstitialShown = 0;
        int rewardedShown = 0;
        int rewardEarned = 0;
        bool bannerShown = false;
    };

    explicit LocalAdService(HouseAdsConfig config = {});

    // Whether a person is at the window to press the close buttons.
    bool attended = false;

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void InitializeSdk() override;
    void LoadInterstitial(const std::string& unit) override { StartLoad(AdKind::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) override { StartLoad(AdKind::Rewarded, unit); }
    bool IsInterstitialReady(const std::string& unit) const override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override { Show(AdKind::Interstitial, unit); }
    void ShowRewardedAd(const std::string& unit) override { Show(AdKind::Rewarded, unit); }
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void ShowMediationDebugger() override { debuggerShown_ = true; }

    // One real frame: the shown card's clock, loads in flight, then the events due.
    void Update(float realSeconds);
    // The player's close: an interstitial once its close delay is over, a rewarded ad at any time
    // (before the countdown ends it earns nothing).
    void Close();
    bool CanClose() const;
    // Whole seconds left on a rewarded card's countdown (0 once earned).
    int CountdownSeconds() const;

    const std::optional<Showing>& showing() const { return showing_; }
    bool bannerVisible() const { return bannerVisible_; }
    const Stats& stats() const { return stats_; }
    const HouseAdsConfig& config() const { return config_; }
    const std::string& sdkKey() const { return sdkKey_; }
    bool initialized() const { return initialized_; }
    bool debuggerShown() const { return debuggerShown_; }

  private:
    struct Load {
        AdKind kind;
        std::string unit;
        float remaining;
    };

    void StartLoad(AdKind kind, const std::string& unit);
    void FinishLoad(const Load& load);
    bool Fills(AdKind kind);
    bool DisplayFails();
    void Show(AdKind kind, const std::string& unit);
    void Hide();
    AdInfo Info(AdKind kind, const std::string& unit) const;
    void Later(std::function<void()> event) { due_.push_back(std::move(event)); }

    HouseAdsConfig config_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool debuggerShown_ = false;
    std::vector<Load> loads_;
    std::set<std::string> loadedInterstitials_;
    std::set<std::string> loadedRewarded_;
    std::optional<Showing> showing_;
    std::string bannerUnit_;
    bool bannerVisible_ = false;
    std::vector<std::function<void()>> due_;
    int fillIndex_[2] = {0, 0};
    int displayIndex_ = 0;
    std::uint64_t fillState_;
    Stats stats_;
};

}  // namespace snowbridge::sdk
