// The mediation wrapper over the house ads: reload back-off, rewarded outcomes, revenue events, and
// the game clock standing still while a full-screen ad is on screen.
#include <variant>

#include "engine/sequence/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Timer.h"
#include "services/AdsFixture.h"

namespace snowbridge::testing {
namespace {

// Each test builds the ad world with a house-ads config whose patterns script which loads or
// displays fail, then shows ads through the facade and steps frames or seconds. Results are read
// from the wrapper's log lines and their times, the callback answers, the recorded analytics
// events and the engine's time scale. UntilLoaded has to come before a show that is meant to
// succeed. GameClockProbe supplies motion in game time, so that a stopped clock can be told from a
// running one.
class MediationTest : public AdsWorld {};

// Times 0, 2, 6, 14 give 2, 4, 8. Starting at 1 makes an empty or single-entry list return no
// gaps, with no unsigned size() - 1 to wrap round.
std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

TEST_F(MediationTest, FailedLoadsRetryAfterTwoFourEightSecondsAndASuccessRestartsAtTwo) {
    // Three failures, a fill, then failures again.
    Build(Config("0001000"));
    // With gaps of 2, 4 and 8 s the fourth load comes about 14 s after the first, so 15 s takes in
    // that load, which fills.
    Seconds(15.0);
    const std::vector<double> loads = TimesOf(Wrapped("MAX Interstitial Ad Loading..."));
    // An ASSERT, since the loop below indexes three gaps and would read past the end of a shorter
    // list.
    ASSERT_EQ(loads.size(), 4u);
    const std::vector<double> gaps = Gaps(loads);
    const double expected[] = {2.0, 4.0, 8.0};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05) << "retry " << i + 1;
    ASSERT_TRUE(service->IsInterstitialReady("inter"));
    EXPECT_EQ(wrapper->interstitialRetryAttempt, 0);

    facade->ShowInterstitial(nullptr, true);
    Frames(100);  // Shown and closed by itself; the reload after it fails.
    ASSERT_FALSE(service->showing());
    // Long enough for the 2 s retry but not for the one that would follow 4 s after it, so exactly
    // two loads are added to the first four.
    Seconds(3.0);
    const std::vector<double> after = TimesOf(Wrapped("MAX Interstitial Ad Loading..."));
    ASSERT_EQ(after.size(), 6u);
    // Load five follows the closed ad and fails; load six is its retry. Had the count from the
    // first three failures been carried on, this wait would be 16 s.
    EXPECT_NEAR(after[5] - after[4], 2.0, 0.05) << "the back-off starts again from 2 s";
}

TEST_F(MediationTest, ARewardedRequestWithNoneLoadedAnswersFalseAtOnceAndLoads) {
    Build(Config("0"));
    Frames(3);
    const int loadsBefore = Count(Wrapped("MAX Rewarded Ad Loading..."));
    // Holds the calls as well as their values: one entry means one callback, so a repeated answer
    // shows as a longer list.
    std::vector<bool> answers;
    EXPECT_FALSE(facade->IsRewardReady());
    facade->ShowReward([&](bool b) { answers.push_back(b); });
    EXPECT_EQ(answers, std::vector<bool>{false}) << "answered within the call";
    EXPECT_EQ(Count(Wrapped("MAX Rewarded Ad not ready")), 1);
    EXPECT_EQ(Count(Wrapped("MAX Rewarded Ad Loading...")), loadsBefore + 1);
    // Nothing was shown, so the game clock must not have been stopped.
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 1.f);
    Frames(10);
    EXPECT_EQ(answers.size(), 1u) << "and never again";
}

TEST_F(MediationTest, ARewardedAdWatchedToTheEndEarnsOnceAndTheNextOneLoads) {
    Build();
    UntilLoaded();
    std::vector<bool> answers;
    facade->ShowReward([&](bool b) { answers.push_back(b); });
    EXPECT_FALSE(facade->IsRewardReady()) << "not ready from the moment it shows";
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 0.f);
    // The countdown ends near frame 60; checking at 59 and again at 61 leaves one frame of play on
    // either side.
    Frames(59);
    EXPECT_TRUE(answers.empty()) << "still counting down";
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The clock runs again as soon as the reward is earned, without waiting for the card to close
    // in the frames below.
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 1.f);
    Frames(40);  // The card closes itself; the next load answers.
    EXPECT_FALSE(service->showing());
    EXPECT_TRUE(facade->IsRewardReady());
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(MediationTest, ARewardedAdClosedBeforeItsCountdownEndsNeverCallsBack) {
    Build();
    service->attended = true;
    UntilLoaded();
    int calls = 0;
    facade->ShowReward([&](bool) { ++calls; });
    // Twenty frames are well short of the sixty or so that the countdown takes.
    Frames(20);
    service->Close();
    // Runs far past the point where the countdown would have ended, so a late callback would be
    // caught.
    Frames(200);
    // Callers must not rely on an answer here: with no ad loaded or a failed display they get
    // false, but an early close leaves them without a call.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Count(Wrapped("MAX Rewarded Ad dismissed")), 1);
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 1.f);
    EXPECT_TRUE(facade->IsRewardReady());
}

// Asks with get_if, so a parameter of another type gives a readable mismatch instead of an
// exception.
std::string Text(const sdk::AnalyticsParameter& p) {
    const auto* s = std::get_if<std::string>(&p.value);
    return s ? *s : "<not text>";
}

TEST_F(MediationTest, EveryImpressionSendsOneAdImpressionWithItsSixParametersInOrder) {
    sdk::HouseAdsConfig config = Config();
    config.networkName = "TestHouse";
    config.interstitialRevenue = 0.25;
    Build(config);
    UntilLoaded();
    facade->ShowInterstitial(nullptr, true);
    // The interstitial must be off the screen, with its impression sent, before the rewarded ad is
    // asked for; the order of events checked below depends on it.
    Frames(100);
    facade->ShowReward(nullptr);
    Frames(120);
    ASSERT_EQ(analytics->events.size(), 3u);  // The banner, the interstitial, the rewarded ad.
    const char* formats[] = {"BANNER", "INTER", "REWARDED"};
    const char* units[] = {"banner", "inter", "reward"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(formats[i]);
        const sdk::AnalyticsEvent& e = analytics->events[i];
        EXPECT_EQ(e.name, "ad_impression");
        ASSERT_EQ(e.parameters.size(), 6u);
        const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
        for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(e.parameters[k].name, names[k]);
        EXPECT_EQ(Text(e.parameters[0]), "AppLovin");
        EXPECT_EQ(Text(e.parameters[1]), "TestHouse");
        EXPECT_EQ(Text(e.parameters[2]), units[i]);
        EXPECT_EQ(Text(e.parameters[3]), formats[i]);
        // The amount must be sent as a number, not as text. Checking first also keeps std::get
        // from throwing. Only the interstitial was given revenue, so the other two report 0.
        ASSERT_TRUE(std::holds_alternative<double>(e.parameters[4].value));
        EXPECT_DOUBLE_EQ(std::get<double>(e.parameters[4].value), i == 1 ? 0.25 : 0.0);
        EXPECT_EQ(Text(e.parameters[5]), "USD");
    }
}

// Something of the game that runs in game time: a tween, a one-shot timer and a timed sequence.
class GameClockProbe : public engine::Component {
  public:
    int ticks = 0;
    bool timerFired = false;

    void Begin() {
        // Linear easing moves x by 5 units a second from the start, so even a few frames of
        // running time show as a change.
        engine::Tweens::DOMove(transform(), {10.f, 0.f, 0.f}, 2.f).SetEase(engine::Ease::Linear);
        engine::Timer::Schedule(*this, 0.5f, [this] { timerFired = true; });
        StartCoroutine(Tick());
    }

  private:
    engine::Sequence Tick() {
        for (;;) {
            // Suspending here hands control back to the engine; without it the endless loop would
            // never return.
            co_await engine::Wait(0.1f);
            ++ticks;
        }
    }
};

struct Snapshot {
    float x;
    int ticks;
    bool timerFired;
    // Compares x exactly, with no tolerance: a stopped clock must not move the probe even
    // slightly.
    bool operator==(const Snapshot&) const = default;
};

TEST_F(MediationTest, GameTimeStandsStillWhileAFullScreenAdShowsAndGoesOnAfter) {
    Build();
    UntilLoaded();
    auto& probe = engine.scenes().activeScene().CreateGameObject("Probe").AddComponent<GameClockProbe>();
    probe.Begin();
    Frames(6);
    auto snap = [&] { return Snapshot{probe.transform().position().x, probe.ticks, probe.timerFired}; };
    facade->ShowInterstitial(nullptr, true);
    Frames(1);
    ASSERT_TRUE(service->showing());
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 0.f);
    // Taken one frame into the ad, once the clock is known to be stopped, so movement before that
    // does not count against it.
    const Snapshot during = snap();
    Frames(50);
    // Checked before comparing, because an ad that had already closed would have let the probe
    // move again.
    ASSERT_TRUE(service->showing());
    EXPECT_EQ(snap(), during) << "nothing in game time moved while the ad was up";
    Frames(20);
    ASSERT_FALSE(service->showing());
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 1.f);
    Frames(40);
    const Snapshot after = snap();
    EXPECT_GT(after.x, during.x);
    EXPECT_GT(after.ticks, during.ticks);
    EXPECT_TRUE(after.timerFired);
}

TEST_F(MediationTest, AFailedDisplayLeavesTheGameRunning) {
    sdk::HouseAdsConfig config = Config();
    // The loads still fill, so UntilLoaded succeeds; it is the display that fails.
    config.displayFailPattern = "1";
    Build(config);
    UntilLoaded();
    auto& probe = engine.scenes().activeScene().CreateGameObject("Probe").AddComponent<GameClockProbe>();
    probe.Begin();
    std::vector<bool> answers;
    for (sdk::AdKind kind : {sdk::AdKind::Interstitial, sdk::AdKind::Rewarded}) {
        const bool interstitial = kind == sdk::AdKind::Interstitial;
        SCOPED_TRACE(interstitial ? "interstitial" : "rewarded");
        if (interstitial)
            facade->ShowInterstitial(nullptr, true);
        else
            facade->ShowReward([&](bool b) { answers.push_back(b); });
        Frames(3);
        EXPECT_FALSE(service->showing());
        EXPECT_FLOAT_EQ(engine.clock().timeScale, 1.f);
        // Measured afresh for each kind of ad. The probe's 2 s tween must still be under way in
        // the second pass, or x would stand still for a reason of its own.
        const float x = probe.transform().position().x;
        Frames(10);
        EXPECT_GT(probe.transform().position().x, x) << "play goes on";
    }
    // The interstitial was given no callback, so the single entry comes from the rewarded request.
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the waiting caller hears of the failure";
}

}  // namespace
}  // namespace snowbridge::testing
