/*
 * Plays the part of an ad network with house ads, driven by Update. A load request waits in loads_
 * for its latency, then fills or fails; a filled unit stays in its format's loaded set until a
 * show uses it up. At most one full-screen card is up at a time, held in showing_ with its frame
 * count. Many answers are deferred through Later, so a caller gets them after its call has
 * returned. With the same configuration, calls and frame times, the results repeat.
 */
#include "services/sdk/LocalAdService.h"

#include <algorithm>

namespace snowbridge::sdk {

namespace {

const char* FormatName(AdKind kind) {
    return kind == AdKind::Interstitial ? "INTER" : "REWARDED";
}

// The service's own generator, so its fill does not draw from the game's random numbers.
std::uint64_t SplitMix(std::uint64_t& state) {
    // The state advances by a fixed step and a copy of it is scrambled, so one seed gives one
    // sequence. The unsigned arithmetic wraps on overflow.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// The seed is read from config_, because the parameter has been moved from by then. This needs
// config_ to be declared before fillState_.
LocalAdService::LocalAdService(HouseAdsConfig config)
    : config_(std::move(config)), fillState_(config_.fillSeed) {}

void LocalAdService::InitializeSdk() {
    Later([this] {
        initialized_ = true;
        events.sdkInitialized.Raise();
    });
}

// While any card is up no interstitial counts as ready, even a loaded one.
bool LocalAdService::IsInterstitialReady(const std::string& unit) const {
    return !showing_ && loadedInterstitials_.contains(unit);
}

bool LocalAdService::IsRewardedAdReady(const std::string& unit) const {
    return !showing_ && loadedRewarded_.contains(unit);
}

void LocalAdService::StartLoad(AdKind kind, const std::string& unit) {
    const auto& loaded = kind == AdKind::Interstitial ? loadedInterstitials_ : loadedRewarded_;
    if (loaded.contains(unit)) {
        // Already loaded: the SDK answers at once that it is.
        Later([this, kind, unit] {
            (kind == AdKind::Interstitial ? events.interstitialLoaded : events.rewardedLoaded)
                .Raise(unit, Info(kind, unit));
        });
        return;
    }
    // A repeated request for a waiting unit adds nothing: the one pending load answers both, and
    // its latency does not start again.
    const bool inFlight = std::any_of(loads_.begin(), loads_.end(),
                                      [&](const Load& l) { return l.kind == kind && l.unit == unit; });
    if (!inFlight) loads_.push_back({kind, unit, config_.loadLatencySeconds});
}

// Each format has its own index, so interstitial loads do not move the rewarded pattern on. With
// "10", the first and third loads of a format fill and the second and fourth fail.
bool LocalAdService::Fills(AdKind kind) {
    int& index = fillIndex_[kind == AdKind::Interstitial ? 0 : 1];
    if (!config_.fillPattern.empty()) {
        const char c = config_.fillPattern[static_cast<std::size_t>(index) % config_.fillPattern.size()];
        ++index;
        return c == '1';
    }
    ++index;
    // The top 53 bits scaled by 2^-53 give a draw from 0 up to but not including 1, so a rate of 0
    // never fills and a rate of 1 always does.
    const double draw = static_cast<double>(SplitMix(fillState_) >> 11) * 0x1.0p-53;
    return draw < static_cast<double>(config_.fillRate);
}

// One index serves both formats. Show asks only when the ad is ready, so shows that were not ready
// do not use up a step of the pattern.
bool LocalAdService::DisplayFails() {
    const std::string& p = config_.displayFailPattern;
    if (p.empty()) return false;
    return p[static_cast<std::size_t>(displayIndex_++) % p.size()] == '1';
}

// The unit joins its set before the event is raised, so a listener that asks about readiness
// already finds it loaded.
void LocalAdService::FinishLoad(const Load& load) {
    const bool interstitial = load.kind == AdKind::Interstitial;
    if (Fills(load.kind)) {
        (interstitial ? loadedInterstitials_ : loadedRewarded_).insert(load.unit);
        (interstitial ? events.interstitialLoaded : events.rewardedLoaded)
            .Raise(load.unit, Info(load.kind, load.unit));
    } else {
        const AdError error{204, "No fill"};
        (interstitial ? events.interstitialLoadFailed : events.rewardedLoadFailed).Raise(load.unit, error);
    }
}

// Ends in one of two ways: a deferred display failure, or a card in showing_ that Update then
// runs. Either way the unit must be loaded again before its next show.
void LocalAdService::Show(AdKind kind, const std::string& unit) {
    const bool interstitial = kind == AdKind::Interstitial;
    auto& loaded = interstitial ? loadedInterstitials_ : loadedRewarded_;
    const bool ready = !showing_ && loaded.contains(unit);
    if (!ready || DisplayFails()) {
        const AdError error = ready ? AdError{-23, "Display failed"} : AdError{-24, "Ad not ready"};
        // A failed show still uses up the ad it tried.
        loaded.erase(unit);
        Later([this, kind, unit, error] {
            (kind == AdKind::Interstitial ? events.interstitialDisplayFailed : events.rewardedDisplayFailed)
                .Raise(unit, error, Info(kind, unit));
        });
        return;
    }
    loaded.erase(unit);
    showing_ = Showing{kind, unit};
    if (interstitial)
        ++stats_.interstitialShown;
    else
        ++stats_.rewardedShown;
    // Captures copies, since the caller's string may be gone when this runs. A rewarded ad reports
    // being displayed before its revenue.
    Later([this, kind, unit] {
        const AdInfo info = Info(kind, unit);
        if (kind == AdKind::Rewarded) events.rewardedDisplayed.Raise(unit, info);
        (kind == AdKind::Interstitial ? events.interstitialRevenuePaid : events.rewardedRevenuePaid)
            .Raise(unit, info);
    });
}

void LocalAdService::CreateBanner(const std::string& unit, BannerPosition /*position*/) {
    bannerUnit_ = unit;
}

void LocalAdService::SetBannerExtraParameter(const std::string& /*unit*/, const std::string& /*key*/,
                                             const std::string& /*value*/) {}

void LocalAdService::SetBannerBackgroundColor(const std::string& /*unit*/, float /*r*/, float /*g*/,
                                              float /*b*/, float /*a*/) {}

// Only the created unit can be shown, and showing a visible banner does nothing, so it earns once
// per appearance; hiding and showing it again earns again.
void LocalAdService::ShowBanner(const std::string& unit) {
    if (unit != bannerUnit_ || bannerVisible_) return;
    bannerVisible_ = true;
    stats_.bannerShown = true;
    Later([this, unit] {
        AdInfo info{unit, "BANNER", config_.networkName, config_.bannerRevenue};
        events.bannerRevenuePaid.Raise(unit, info);
    });
}

void LocalAdService::HideBanner(const std::string& unit) {
    if (unit == bannerUnit_) bannerVisible_ = false;
}

// Runs the card first, then the loads, then the deferred events. Cards count calls of Update while
// loads count seconds, so realSeconds affects only the loads.
void LocalAdService::Update(float realSeconds) {
    if (showing_) {
        Showing& s = *showing_;
        ++s.frames;
        // rewardEarned makes the reward a single event. With the default settings it comes on
        // frame 300 and the unattended card closes on frame 330.
        if (s.kind == AdKind::Rewarded && !s.rewardEarned && s.frames >= config_.rewardedCountdownFrames) {
            s.rewardEarned = true;
            ++stats_.rewardEarned;
            events.rewardedReceivedReward.Raise(s.unit, Info(s.kind, s.unit));
        }
        const int selfClose = s.kind == AdKind::Interstitial ? config_.interstitialSelfCloseFrames
                                                             : config_.rewardedSelfCloseFrames;
        if (showing_ && !attended && showing_->frames >= selfClose) Hide();
    }
    // Finished loads are moved out before their events are raised, because a listener may request
    // another load, which would change loads_ during the walk.
    std::vector<Load> finished;
    for (Load& l : loads_) l.remaining -= realSeconds;
    for (auto it = loads_.begin(); it != loads_.end();) {
        // The small tolerance absorbs float rounding from the repeated subtraction, which could
        // otherwise hold a load for one more frame.
        if (it->remaining <= 1e-6f) {
            finished.push_back(*it);
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Load& l : finished) FinishLoad(l);
    std::vector<std::function<void()>> due;
    // Swapping first means that an event queued by one of these callbacks waits for the next
    // Update, so the loop ends and due_ is not changed while it is walked.
    due.swap(due_);
    for (auto& e : due) e();
}

bool LocalAdService::CanClose() const {
    if (!showing_) return false;
    if (showing_->kind == AdKind::Interstitial)
        return showing_->frames >= config_.interstitialCloseDelayFrames;
    // A rewarded card can be closed at any time; before the countdown ends that means no reward.
    return true;
}

int LocalAdService::CountdownSeconds() const {
    if (!showing_ || showing_->kind != AdKind::Rewarded || showing_->rewardEarned) return 0;
    const int left = config_.rewardedCountdownFrames - showing_->frames;
    // Rounds up to whole seconds: 300 frames left show 5, 240 show 4 and a single frame still
    // shows 1.
    return (left + 59) / 60;
}

void LocalAdService::Close() {
    if (CanClose()) Hide();
}

// Needs a card in showing_. The card is copied and cleared before the event, so a listener can
// already show the next ad from inside it.
void LocalAdService::Hide() {
    const Showing s = *showing_;
    showing_.reset();
    const AdInfo info = Info(s.kind, s.unit);
    (s.kind == AdKind::Interstitial ? events.interstitialHidden : events.rewardedHidden).Raise(s.unit, info);
}

AdInfo LocalAdService::Info(AdKind kind, const std::string& unit) const {
    return {unit, FormatName(kind), config_.networkName,
            kind == AdKind::Interstitial ? config_.interstitialRevenue : config_.rewardedRevenue};
}

}  // namespace snowbridge::sdk
