/*
 * Brings up Firebase, fetches remote configuration and turns the result into ad settings, and
 * sends the structured analytics events. Start checks the dependencies, then InitFirebase sets
 * defaults and starts a fetch, whose completion ends in FetchComplete. That writes the
 * interstitial pacing to the preferences and passes the timed-ad settings to the live managers.
 * SDK callbacks may run away from the main thread, so they work on shared copies and leave engine
 * calls to the queue that Update pumps.
 */
#include "services/FirebaseManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Const.h"
#include "services/ADSShowManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseEventID.h"
#include "services/FirebaseParamID.h"

namespace snowbridge {

namespace {

constexpr int kSessionTimeoutMinutes = 30;

// Writes only when the key is missing, so a value stored by an earlier fetch survives a restart.
void DefaultPref(const char* key, int value) {
    engine::PrefsStore& prefs = engine::Engine::Current().prefs();
    const engine::PrefsStore::Defaults defaults(prefs);
    if (!prefs.HasKey(key)) prefs.SetInt(key, value);
}

sdk::AnalyticsParameter Int(const std::string& name, int value) {
    return {name, static_cast<std::int64_t>(value)};
}
sdk::AnalyticsParameter Text(const std::string& name, const std::string& value) {
    return {name, value};
}

}  // namespace

void FirebaseManager::Awake() {
    if (!Instance) {
        Instance = engine::Ref<FirebaseManager>(this);
        engine::DontDestroyOnLoad(gameObject());
    }
    // Until a fetch stores something else, interstitials at breaks keep 25 s apart and the one on
    // regaining focus stays off.
    DefaultPref(Data::FIREBASE_REMOTE_CONFIG_TIME, 25);
    DefaultPref(Data::FIREBASE_REMOTE_CONFIG_RESUME, 0);
    DefaultPref(Data::FIREBASE_LEVEL_SHOW_RATE_CONFIG, 3);
}

void FirebaseManager::Start() {
    if (!remote_) return;
    // Local copies keep the SDKs and the flag alive for the callback, which can then run without
    // touching this component.
    std::shared_ptr<sdk::RemoteConfigSdk> remote = remote_;
    std::shared_ptr<sdk::AnalyticsSdk> analytics = sdk_;
    std::shared_ptr<std::atomic<bool>> app = app_;
    // FetchCompletion is called here, while the capture list is built, so the Ref to this
    // component is made on the calling thread and not inside the callback. The lambda is mutable
    // because onFetched is moved out of it.
    remote_->CheckAndFixDependenciesAsync(
        [remote, analytics, app, onFetched = FetchCompletion()](sdk::DependencyStatus status) mutable {
            if (status == sdk::DependencyStatus::Available) {
                // The flag is a shared atomic, so it can be set here while another thread reads
                // it, even if the component has gone.
                app->store(true);
                InitFirebase(remote, analytics, std::move(onFetched));
            } else {
                // The log may only be used on the main thread, so the error is queued, with the
                // status copied into the lambda.
                remote->ContinueOnMainThread([status] {
                    engine::Debug::LogError("Could not resolve all Firebase dependencies: " +
                                            sdk::ToString(status));
                });
            }
        });
}

// Work queued for the main thread waits for this call, so log lines and fetch results stop
// arriving if the component no longer updates.
void FirebaseManager::Update() {
    if (remote_) remote_->PumpMainThread();
}

// Takes all it needs as arguments because it runs inside the dependency callback. The defaults and
// session timeout are requested before the fetch starts.
void FirebaseManager::InitFirebase(const std::shared_ptr<sdk::RemoteConfigSdk>& remote,
                                   const std::shared_ptr<sdk::AnalyticsSdk>& analytics,
                                   std::function<void()> onFetched) {
    remote->SetDefaultsAsync({{"draw_theme", std::int64_t{1}}});
    analytics->SetSessionTimeoutMinutes(kSessionTimeoutMinutes);
    FetchDataAsync(remote, std::move(onFetched));
}

void FirebaseManager::FetchDataAsync(const std::shared_ptr<sdk::RemoteConfigSdk>& remote,
                                     std::function<void()> onFetched) {
    // The engine's log belongs to the main thread; the line goes there in order with the result.
    remote->ContinueOnMainThread([] { engine::Debug::Log("Retching data..."); });
    remote->FetchAsync(0.0, std::move(onFetched));
}

// Repeats only the fetch, with the same completion as at start-up; the dependency check and
// defaults are not run again.
void FirebaseManager::FetchRemoteData() {
    if (remote_) FetchDataAsync(remote_, FetchCompletion());
}

// The returned function holds a Ref, not a bare pointer, so a result that arrives after the
// component is destroyed is ignored.
std::function<void()> FirebaseManager::FetchCompletion() {
    engine::Ref<FirebaseManager> self(this);
    return [self] {
        if (FirebaseManager* fb = self.get()) fb->FetchComplete();
    };
}

// The switch deals with logging and, on success, activation; the settings below it are read and
// passed on whatever the status was.
void FirebaseManager::FetchComplete() {
    const sdk::ConfigInfo info = remote_->Info();
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Success: {
            // Weak: the completion waits in the service's own queue.
            std::weak_ptr<sdk::RemoteConfigSdk> weak = remote_;
            remote_->ActivateAsync([weak] {
                if (auto remote = weak.lock())
                    engine::Debug::Log("Remote data loaded and ready (last fetch time " +
                                       remote->Info().fetchTime + ").");
            });
            break;
        }
        case sdk::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
                engine::Debug::Log("Fetch throttled until " + info.throttledEndTime);
            else
                engine::Debug::Log("Fetch failed for unknown reason");
            break;
        case sdk::LastFetchStatus::Pending:
            engine::Debug::Log("Latest Fetch call still pending.");
            break;
    }
    const std::int64_t interTime = remote_->GetValue(Data::FIREBASE_REMOTE_CONFIG_TIME).LongValue();
    const bool interResume = remote_->GetValue(Data::FIREBASE_REMOTE_CONFIG_RESUME).BooleanValue();
    const bool isSpam = remote_->GetValue(Data::IS_SPAM).BooleanValue();
    const std::int64_t timeConfig = remote_->GetValue(Data::TIME_CONFIG_ADS).LongValue();
    const std::int64_t abCase = remote_->GetValue(Data::SPAM_ADS_ABTEST_CASE).LongValue();
    const std::int64_t overload = remote_->GetValue(Data::TIME_OVERLOAD_CASE_1).LongValue();
    // AdsManager reads these two from the preferences at each request, so they take effect at once
    // and last into the next session. The flag is stored as 1 or 0 to suit its test for at least
    // 1.
    engine::PlayerPrefs::SetInt(Data::FIREBASE_REMOTE_CONFIG_TIME, static_cast<int>(interTime));
    engine::PlayerPrefs::SetInt(Data::FIREBASE_REMOTE_CONFIG_RESUME, interResume ? 1 : 0);
    // These four are not stored but set on live objects, which may not exist yet, hence the
    // coroutine.
    StartCoroutine(ie_SetAdsConfig(isSpam, timeConfig, abCase, overload));
}

engine::Sequence FirebaseManager::ie_SetAdsConfig(bool isSpam, std::int64_t timeConfig, std::int64_t abCase,
                                                  std::int64_t overload) {
    // Waits for the facade alone. If there is no ADSShowManager at that moment, its three settings
    // are skipped and not tried again.
    co_await engine::Until([] { return static_cast<bool>(AdsManager::Instance); });
    if (AdsManager* ads = AdsManager::Instance.get()) ads->isSpamAds = isSpam;
    if (ADSShowManager* show = ADSShowManager::Instance()) {
        show->TIME_CONFIG_ADS = static_cast<float>(timeConfig);
        show->CASE_ABTEST = abCase;
        show->TIME_OVERLOAD_CASE_1 = overload;
    }
}

// The first argument is the event name, and the second, with "empty" appended, names its one
// parameter: ("a", "b", 3) sends event "a" with "bempty" = 3. Like the other logging methods, it
// needs sdk_ to be set.
void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message, int value) {
    engine::Debug::Log("-------------" + parameter + "---" + message + "empty" + "---" +
                       std::to_string(value));
    sdk_->LogEvent({parameter, {Int(message + "empty", value)}});
}

// Builds its names as the integer overload does, but sends the value as text and writes no log
// line.
void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message,
                               const std::string& value) {
    sdk_->LogEvent({parameter, {Text(message + "empty", value)}});
}

// Levels are counted from 0 by the caller and from 1 in the report, so current_level 0 is sent as
// 1.
void FirebaseManager::LogGame_StartEvent(int current_level, int lose_count, int try_count) {
    sdk_->LogEvent(
        {FirebaseEventID::GAME_START,
         {Int(FirebaseParamID::CURRENT_LEVEL, current_level + 1),
          Int(FirebaseParamID::LOSE_COUNT, lose_count), Int(FirebaseParamID::TRY_COUNT, try_count)}});
}

// Shifts the level as the start event does, so the two can be matched by level.
void FirebaseManager::LogGame_EndEvent(int current_level, int lose_count, int try_count, int run_time,
                                       const std::string& result) {
    sdk_->LogEvent({FirebaseEventID::GAME_END,
                    {Int(FirebaseParamID::CURRENT_LEVEL, current_level + 1),
                     Int(FirebaseParamID::LOSE_COUNT, lose_count), Int(FirebaseParamID::TRY_COUNT, try_count),
                     Int(FirebaseParamID::RUN_TIME, run_time), Text(FirebaseParamID::RESULT, result)}});
}

void FirebaseManager::LogAd_StartEvent(int current_level, const std::string& ad_location,
                                       const std::string& ad_type) {
    sdk_->LogEvent(
        {FirebaseEventID::AD_START,
         {Int(FirebaseParamID::CURRENT_LEVEL, current_level + 1),
          Text(FirebaseParamID::AD_LOCATION, ad_location), Text(FirebaseParamID::AD_TYPE, ad_type)}});
}

void FirebaseManager::LogAd_Closeevent(int current_level, const std::string& ad_location,
                                       const std::string& ad_type, const std::string& ad_result) {
    sdk_->LogEvent(
        {FirebaseEventID::AD_CLOSE,
         {Int(FirebaseParamID::CURRENT_LEVEL, current_level), Text(FirebaseParamID::AD_LOCATION, ad_location),
          Text(FirebaseParamID::AD_TYPE, ad_type), Text(FirebaseParamID::AD_RESULT, ad_result)}});
}

}  // namespace snowbridge
