// The analytics manager: start-up defaults, the fetch and its four outcomes, the hand-over of the
// timed-mode values once the ad facade exists, the logging operations; and the small helpers.
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "services/ADSShowManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "services/TimeSupport.h"
#include "services/sdk/LocalRemoteConfig.h"
#include "services/sdk/RecordingAnalytics.h"

namespace snowbridge {
namespace {

// Build puts a FirebaseManager, the timed mode and, unless told otherwise, the ad facade into one
// scene, fed by a local remote config that hands its result over on a counted pump. Running frames
// takes the manager through the dependency check, the fetch and the applying of values: the
// preferences take theirs at once, the facade and the timed mode only when the facade exists. The
// tests read the outcome from PlayerPrefs, the engine log, the recorded events and component
// fields. The last two tests drive LocalRemoteConfig and TimeSupport directly, without an engine.
constexpr int kDeliveryPump = 5;

class FirebaseTest : public ::testing::Test {
  protected:
    // Turning the echo off does not stop the recording: the tests still search engine.log() for
    // what was written.
    static engine::EngineConfig Quiet() {
        engine::EngineConfig c;
        c.echoLog = false;
        return c;
    }

    // The manager over a local service serving `served`; with `withFacade` the ad object exists too.
    void Build(sdk::RemoteConfigData served, bool withFacade = true) {
        // The true asks for a deterministic run, which delivers at pump kDeliveryPump and not
        // before, so the tests can count frames exactly.
        remote = std::make_shared<sdk::LocalRemoteConfig>(std::move(served), true, kDeliveryPump);
        engine::Scene& s = engine.scenes().activeScene();
        timed = s.CreateGameObject("Timed").AddComponent<ADSShowManager>();
        firebase = s.CreateGameObject("Firebase").AddComponent<FirebaseManager>(analytics, remote);
        if (withFacade) AddFacade();
    }
    // Kept apart from Build so that a test can let the fetch arrive first and create the facade
    // later.
    void AddFacade() {
        facade = engine.scenes().activeScene().CreateGameObject("Ads").AddComponent<AdsManager>();
    }

    static sdk::RemoteConfigData Served(const char* json) {
        return sdk::ParseRemoteConfigData(json, "served.json");
    }

    // Declared first and so destroyed last, after the refs below that point into its scene.
    engine::Engine engine{Quiet()};
    // The fixture keeps its own share of this and of remote, so a test can read the sent events
    // and the fetch count.
    std::shared_ptr<sdk::RecordingAnalytics> analytics = std::make_shared<sdk::RecordingAnalytics>();
    std::shared_ptr<sdk::LocalRemoteConfig> remote;
    engine::Ref<FirebaseManager> firebase;
    engine::Ref<AdsManager> facade;
    engine::Ref<ADSShowManager> timed;
};

TEST_F(FirebaseTest, AFirstRunReadsThePacingDefaultsUntilTheFetchArrivesAtItsFrame) {
    Build(Served(R"({"inter_time": 7, "inter_resume": true})"));
    // Read before any frame has run, so the defaults must be stored by the time AddComponent
    // returns. The fallback of -1 matches no expected value, so a key that was never written fails
    // the check.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_time", -1), 25);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_resume", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rate_config", -1), 3);
    engine.RunFrames(kDeliveryPump - 1);  // The first frame starts the check and pumps once.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_time", -1), 25) << "held until the fixed frame";
    // Four frames have made four pumps; this fifth one reaches kDeliveryPump. The served 7 then
    // replaces 25, and true is stored as the integer 1.
    engine.Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_time", -1), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_resume", -1), 1);
    EXPECT_TRUE(firebase->app());
    EXPECT_EQ(analytics->sessionTimeoutMinutes, 30);
}

// One row: the config to serve, then what must be seen once its fetch has ended. interResume is an
// int because preferences hold the flag as 0 or 1.
struct FetchCase {
    const char* name;
    const char* served;
    const char* logLine;  // The start of the line the outcome logs.
    int interTime;
    int interResume;
    bool isSpam;
    float timeConfig;
};

class FetchOutcomeTest : public FirebaseTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchOutcomeTest, EveryOutcomeIsLoggedAndTheValuesAreStillApplied) {
    const FetchCase& c = GetParam();
    Build(Served(c.served));
    // Delivery falls on the fifth of these eight frames; the other three leave time for the values
    // to reach the facade and the timed mode.
    engine.RunFrames(kDeliveryPump + 3);
    EXPECT_TRUE(engine.log().HasInfo(c.logLine)) << c.logLine;
    // In the failure row the start-up default of 25 has become 0 and the served 9 is not used,
    // which shows that applying runs after a failed fetch too. In the last row the fetch succeeds
    // without this key: it reads 0 while TIME_CONFIG_ADS still arrives as 40.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_time", -1), c.interTime);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_resume", -1), c.interResume);
    EXPECT_EQ(facade->isSpamAds, c.isSpam);
    EXPECT_FLOAT_EQ(timed->TIME_CONFIG_ADS, c.timeConfig);
    EXPECT_TRUE(engine.log().HasInfo("Retching data..."));
}

// Fields only, without the enclosing braces; the test that serves them adds those.
constexpr const char* kFull =
    R"("inter_time": 9, "inter_resume": true, "IS_SPAM": true, "TIME_CONFIG_ADS": 40, "SPAM_ADS_ABTEST_CASE": 1,
       "TIME_OVERLOAD_CASE_1": 5)";

// A fetch that never delivered leaves nothing active, so every key reads 0 or false.
const FetchCase kFetchCases[] = {
    {"success",
     "{"
     "\"inter_time\": 9, \"inter_resume\": true, \"IS_SPAM\": true, \"TIME_CONFIG_ADS\": 40}",
     "Remote data loaded and ready (last fetch time ", 9, 1, true, 40.f},
    {"failure", R"({"nextFetch": "fail", "inter_time": 9})", "Fetch failed for unknown reason", 0, 0, false,
     0.f},
    {"throttled", R"({"nextFetch": "throttle", "inter_time": 9})", "Fetch throttled until ", 0, 0, false,
     0.f},
    {"pending", R"({"nextFetch": "pending", "inter_time": 9})", "Latest Fetch call still pending.", 0, 0,
     false, 0.f},
    {"no inter_time", R"({"TIME_CONFIG_ADS": 40})", "Remote data loaded and ready", 0, 0, false, 40.f},
};

// GoogleTest accepts only letters, digits and underscores in these names, so a space has to go:
// "no inter_time" becomes "no_inter_time".
INSTANTIATE_TEST_SUITE_P(Outcomes, FetchOutcomeTest, ::testing::ValuesIn(kFetchCases), [](const auto& p) {
    std::string n = p.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

TEST_F(FirebaseTest, TheTimedModeValuesWaitForTheAdFacade) {
    Build(Served(("{" + std::string(kFull) + "}").c_str()), false);
    // Fifteen frames, ten past the delivery, so the old values read below are held back by the
    // absent facade and not by a fetch still on its way.
    engine.RunFrames(kDeliveryPump + 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_time", -1), 9) << "the preferences do not wait";
    EXPECT_FLOAT_EQ(timed->TIME_CONFIG_ADS, 25.f);
    EXPECT_EQ(timed->CASE_ABTEST, 0);
    AddFacade();
    // The fetched values were kept, not dropped: no second fetch is set up, and two frames after
    // the facade appears they are in place.
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(timed->TIME_CONFIG_ADS, 40.f);
    EXPECT_EQ(timed->CASE_ABTEST, 1);
    EXPECT_EQ(timed->TIME_OVERLOAD_CASE_1, 5);
    EXPECT_TRUE(facade->isSpamAds);
}

TEST_F(FirebaseTest, UnavailableDependenciesAreLoggedAndNothingIsFetched) {
    Build(Served(R"({"inter_time": 9})"));
    // This can still be set after Build because the check starts on the first frame, not when the
    // component is added.
    remote->dependencyStatus = sdk::DependencyStatus::UnavailableOther;
    engine.RunFrames(kDeliveryPump + 3);
    EXPECT_TRUE(engine.log().HasError("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_EQ(remote->fetchCount(), 0);
    EXPECT_FALSE(firebase->app());
    // Unlike a failed fetch, which overwrites this with 0, a failed check never gets as far as
    // applying values, so the default stays.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inter_time", -1), 25);
}

// Flattens an event into one comparable line, such as "x empty=3". Text is quoted, so a number
// sent as a string would show up as a mismatch.
std::string Describe(const sdk::AnalyticsEvent& e) {
    std::string s = e.name;
    for (const sdk::AnalyticsParameter& p : e.parameters) {
        s += " " + p.name + "=";
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The choice must be made at compile time: std::to_string has no overload for a
                // string, so a plain if would not compile for that alternative.
                if constexpr (std::is_same_v<T, std::string>)
                    s += "'" + v + "'";
                else
                    s += std::to_string(v);
            },
            p.value);
    }
    return s;
}

TEST_F(FirebaseTest, TheLoggingOperationsSendTheirParametersInOrder) {
    // No frame is run in this test, so the recorded list holds just what the calls below send.
    Build(Served("{}"));
    FirebaseManager& fb = *firebase;
    fb.LogEvent("x", "", 3);
    fb.LogEvent("y", "m", std::string("t"));
    fb.LogGame_StartEvent(4, 1, 2);
    fb.LogGame_EndEvent(4, 1, 2, 30, "win");
    fb.LogAd_StartEvent(4, "shop", "rewarded");
    fb.LogAd_Closeevent(4, "shop", "rewarded", "done");
    const std::vector<std::string> expected = {
        "x empty=3",
        "y mempty='t'",
        "game_start current_level=5 lose_count=1 try_count=2",
        "game_end current_level=5 lose_count=1 try_count=2 run_time=30 result='win'",
        "ad_start current_level=5 ad_location='shop' ad_type='rewarded'",
        "ad_close current_level=4 ad_location='shop' ad_type='rewarded' ad_result='done'",
    };
    std::vector<std::string> sent;
    for (const sdk::AnalyticsEvent& e : analytics->events) sent.push_back(Describe(e));
    EXPECT_EQ(sent, expected);
    // The call with a number also writes a line to the engine log; the one with text writes none.
    EXPECT_TRUE(engine.log().HasInfo("-------------x---empty---3"));
    EXPECT_FALSE(engine.log().HasInfo("-------------y"));
}

// A deterministic run hands results over at a fixed pump, so its work runs at once on the caller's
// thread; otherwise the dependency check and the fetch go to a worker (a browser page has none).
TEST(LocalRemoteConfigTest, OnlyARunThatIsNotDeterministicStartsAWorker) {
#ifdef __EMSCRIPTEN__
    constexpr bool kWorkers = false;
#else
    constexpr bool kWorkers = true;
#endif
    for (const bool deterministic : {true, false}) {
        SCOPED_TRACE(deterministic ? "deterministic" : "live");
        sdk::LocalRemoteConfig remote(sdk::ParseRemoteConfigData(R"({"inter_time": 7})", "served.json"),
                                      deterministic, 3);
        // A promise can be set only once, so each pass of the loop makes its own.
        std::promise<std::thread::id> checkedOn;
        remote.CheckAndFixDependenciesAsync(
            [&](sdk::DependencyStatus) { checkedOn.set_value(std::this_thread::get_id()); });
        // Blocks until the callback has run, which also keeps the promise it captured by reference
        // alive long enough. When the check runs on this thread, the value is already there.
        const std::thread::id where = checkedOn.get_future().get();
        EXPECT_EQ(where == std::this_thread::get_id(), deterministic || !kWorkers);

        bool handedOver = false;
        remote.FetchAsync(0, [&] { handedOver = true; });
        if (deterministic) {
            EXPECT_EQ(remote.fetchCount(), 1) << "fetched before FetchAsync returned";
            remote.PumpMainThread();
            remote.PumpMainThread();
            EXPECT_FALSE(handedOver) << "held until the third pump";
        }
        // For the deterministic run this is the third pump and delivers, so the loop below is
        // skipped. A live fetch ends in its own time: the loop pumps up to 2000 times, sleeping at
        // least 1 ms each, and then fails instead of hanging.
        remote.PumpMainThread();
        for (int i = 0; i < 2000 && !handedOver; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            remote.PumpMainThread();
        }
        EXPECT_TRUE(handedOver);
        EXPECT_EQ(remote.fetchCount(), 1);
    }
}

TEST(TimeSupportTest, DaysCountWholeDaysOfLocalTimeSince1970) {
    struct Case {
        std::int64_t seconds;
        int day;
    };
    // The cases sit on both sides of midnight: 86399 s is still day 0 and 86401 s is day 1. The
    // last product is computed in int and fits as 1728000005; a day number above 24855 would
    // overflow before it was widened.
    for (const Case c : {Case{0, 0}, Case{86399, 0}, Case{86401, 1}, Case{20000 * 86400 + 5, 20000}}) {
        TimeSupport::localClock = [c] { return c.seconds; };
        EXPECT_EQ(TimeSupport::GetDayCurrent(), c.day) << c.seconds;
        EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), c.seconds);
    }
    // The clock hook is static and outlives the test, so it is emptied to keep the fake time out
    // of later tests.
    TimeSupport::localClock = nullptr;
}

}  // namespace
}  // namespace snowbridge
