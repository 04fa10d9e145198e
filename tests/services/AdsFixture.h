#pragma once
// A quiet engine with the long-lived ad object as the game builds it (wrapper, facade, house-ads
// driver, timed mode) over a local house-ads service whose behaviour each test sets, and an analytics
// recorder. Log lines are kept with the game time at which they were written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "services/ADSShowManager.h"
#include "services/AdsManager.h"
#include "services/ApplovinManager.h"
#include "services/LocalAdsDriver.h"
#include "services/sdk/LocalAdService.h"
#include "services/sdk/RecordingAnalytics.h"

namespace snowbridge::testing {

struct TimedLine {
    double time;
    std::string text;
};

class AdsWorld : public ::testing::Test {
  protected:
    static engine::EngineConfig Quiet() {
        engine::EngineConfig c;
        c.echoLog = false;
        return c;
    }

    AdsWorld() : engine(Quiet()) {
        engine.log().setListener([this](const engine::Log::Entry& e) {
            lines.push_back({engine.clock().time, e.text});
        });
    }

    // Fast, always-filling house ads unless a test says otherwise.
    static sdk::HouseAdsConfig Config(const std::string& fill = "1", float latency = 0.f) {
        sdk::HouseAdsConfig c;
        c.fillPattern = fill;
        c.loadLatencySeconds = latency;
        c.interstitialCloseDelayFrames = 30;
        c.interstitialSelfCloseFrames = 60;
        c.rewardedCountdownFrames = 60;
        c.rewardedSelfCloseFrames = 90;
        return c;
    }

    void Build(const sdk::HouseAdsConfig& config = Config()) {
        service = std::make_shared<sdk::LocalAdService>(config);
        engine::GameObject& ads = engine.scenes().activeScene().CreateGameObject("Ads");
        wrapper = ads.AddComponent<ApplovinManager>();
        wrapper->mediation = service;
        wrapper->analytics = analytics;
        wrapper->MAX_InterstitialAdUnitId = "inter";
        wrapper->MAX_RewardedAdUnitId = "reward";
        wrapper->MAX_BannerAdUnitId = "banner";
        facade = ads.AddComponent<AdsManager>();
        ads.AddComponent<LocalAdsDriver>().service = service;
        timed = ads.AddComponent<ADSShowManager>();
    }

    // Frames until the first interstitial and rewarded ad are loaded (or give up after 2 s).
    void UntilLoaded() {
        for (int i = 0; i < 120 && !(service->IsInterstitialReady("inter") && wrapper->MAX_RewardedAdLoaded);
             ++i)
            engine.Step();
    }

    void Frames(int n) { engine.RunFrames(n); }
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }

    std::vector<double> TimesOf(const std::string& text) const {
        std::vector<double> t;
        for (const TimedLine& l : lines)
            if (l.text == text) t.push_back(l.time);
        return t;
    }
    int Count(const std::string& text) const { return static_cast<int>(TimesOf(text).size()); }

    engine::Engine engine;
    std::vector<TimedLine> lines;
    std::shared_ptr<sdk::RecordingAnalytics> analytics = std::make_shared<sdk::RecordingAnalytics>();
    std::shared_ptr<sdk::LocalAdService> service;
    engine::Ref<ApplovinManager> wrapper;
    engine::Ref<AdsManager> facade;
    engine::Ref<ADSShowManager> timed;
};

inline std::string Wrapped(const std::string& message) {
    return "-------------------------------" + message;
}

}  // namespace snowbridge::testing
