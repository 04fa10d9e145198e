// The facade's interval rule, its focus rule, and the timed mode's timelines.
#include "engine/sequence/Sequence.h"
#include "game/GameManager.h"
#include "racers/PlayerController.h"
#include "services/AdsFixture.h"

namespace snowbridge::testing {
namespace {

class AdPacingTest : public AdsWorld {};

struct IntervalCase {
    const char* name;
    float sinceLast;
    bool shown;
};

// The elapsed time is written straight into _timeInter, so neither case has to play through a real
// interval. Against inter_time 25, 20 is refused and 26 is let through.
TEST_F(AdPacingTest, ABreakShowsAnInterstitialOnlyOnceTheIntervalHasPassed) {
    const IntervalCase cases[] = {{"20 s after the last", 20.f, false}, {"26 s after the last", 26.f, true}};
    Build();
    UntilLoaded();
    engine::PlayerPrefs::SetInt("inter_time", 25);
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        facade->_timeInter = c.sinceLast;
        facade->ShowInterstitial(nullptr, false);
        Frames(2);
        EXPECT_EQ(service->showing().has_value(), c.shown);
        if (c.shown) {
            // Two frames at 60 a second come to about 0.033 s, so a value under 0.05 can only come
            // from a counter put back to zero when the ad was shown.
            EXPECT_LT(facade->_timeInter, 0.05f) << "a shown interstitial restarts the interval";
        } else {
            EXPECT_GT(facade->_timeInter, c.sinceLast) << "the interval goes on counting";
        }
        // The fixture closes an interstitial by itself after 60 frames, so 120 leave room to spare
        // before the next case.
        Frames(120);  // The card closes itself.
        ASSERT_FALSE(service->showing());
    }
}

TEST_F(AdPacingTest, ABreakWithNoInterstitialLoadedKeepsTheIntervalRunning) {
    // Fill pattern "0" keeps the service from loading an ad. With 26 s already past the 25 s
    // interval, the missing ad is the one thing that can stop the break.
    Build(Config("0"));
    Frames(5);
    engine::PlayerPrefs::SetInt("inter_time", 25);
    facade->_timeInter = 26.f;
    facade->ShowInterstitial(nullptr, false);
    Frames(2);
    EXPECT_FALSE(service->showing());
    EXPECT_EQ(Count(Wrapped("MAX Interstitial Ad not ready")), 1);
    EXPECT_GT(facade->_timeInter, 26.f);
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 1.f);
}

TEST_F(AdPacingTest, RegainingFocusAsksForAnInterstitialOnlyWhileInterResumeIsOn) {
    for (int resume : {0, 1}) {
        SCOPED_TRACE(resume);
        lines.clear();
        // The second pass reuses the world built in the first, so the lines are cleared each time
        // to count one pass alone.
        if (!facade) Build();
        engine::PlayerPrefs::SetInt("inter_time", 25);
        engine::PlayerPrefs::SetInt("inter_resume", resume);
        facade->_timeInter = 0.f;  // The interval rule would refuse a break now.
        engine.SetFocused(false);
        engine.SetFocused(true);
        engine.SetFocused(false);
        engine.SetFocused(true);
        // Focus comes back twice in each pass, hence two requests. The log line is counted, not a
        // shown ad.
        EXPECT_EQ(Count(Wrapped("ShowInterstitialDelay")), resume == 0 ? 0 : 2);
    }
}

// The timed mode needs a game controller and, for case 1, the player's snowball.
class TimedModeTest : public AdsWorld {
  protected:
    void SetUpGame(float snowFraction) {
        Build();
        facade->IS_TEST_MAP = true;
        facade->isSpamAds = true;
        engine::Scene& s = engine.scenes().activeScene();
        auto& game = s.CreateGameObject("GameController").AddComponent<GameManager>();
        engine::GameObject& racer = s.CreateGameObject("Player");
        auto& player = racer.AddComponent<PlayerController>();
        engine::GameObject& snow = s.CreateGameObject("Snow", &racer.transform());
        // The snowball is sized as a share of the player's own maxScale, so the cases hold
        // whatever that maximum is.
        snow.transform().setLocalScale(engine::Vec3(snowFraction * player.maxScale));
        player.objSnow = snow;
        game.player = player;
    }

    std::vector<double> Requests() const { return TimesOf(Wrapped("ShowInterstitialDelay")); }
};

TEST_F(TimedModeTest, CaseZeroShowsAfterEveryIntervalOfPlay) {
    SetUpGame(0.5f);
    timed->TIME_CONFIG_ADS = 25.f;
    // Three intervals take 75 s of play and three cards about 1 s each, some 78 s of frames; a
    // fourth request would need 100 s of play.
    Seconds(80.0);  // Game time stands still while each ad is up, so this holds three intervals.
    const std::vector<double> at = Requests();
    ASSERT_EQ(at.size(), 3u);
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i], 25.0 * static_cast<double>(i + 1), 0.1);  // "More than" costs a frame a round.
    EXPECT_EQ(service->stats().interstitialShown, 3);
}

struct CaseOneCase {
    const char* name;
    float snow;
    double firstAt;
};

class CaseOneTest : public TimedModeTest, public ::testing::WithParamInterface<CaseOneCase> {};

TEST_P(CaseOneTest, WaitsForABigSnowballAtMostTheOverloadLonger) {
    const CaseOneCase& c = GetParam();
    SetUpGame(c.snow);
    timed->TIME_CONFIG_ADS = 25.f;
    timed->CASE_ABTEST = 1;
    timed->TIME_OVERLOAD_CASE_1 = 3;
    Seconds(26.0);
    // The small snowball is due at 25 + 3 = 28 s, so 26 s must still be silent; the 2.2 s that
    // follow reach 28.2 s, just past it.
    if (c.firstAt > 26.0) {
        EXPECT_TRUE(Requests().empty()) << "nothing at 26 s with a small snowball";
    }
    Seconds(2.2);
    const std::vector<double> at = Requests();
    ASSERT_FALSE(at.empty());
    EXPECT_NEAR(at.front(), c.firstAt, 0.05);
}

// The case name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, CaseOneTest,
                         ::testing::Values(CaseOneCase{"small", 0.5f, 28.0}, CaseOneCase{"big", 0.9f, 25.0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace snowbridge::testing
