#pragma once
// FirebaseManager: the game's side of analytics and remote configuration. At start it writes the
// pacing preferences' defaults, brings the SDK up (its dependency check continues on the SDK's task
// thread, which only initialises it and starts the fetch), and on the main thread, when the fetch
// ends however it ends, writes "inter_time" and "inter_resume" and hands the timed-mode values to the
// ad components once the ad facade exists. During play it sends the named events.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "services/sdk/AnalyticsSdk.h"
#include "services/sdk/RecordingAnalytics.h"
#include "services/sdk/RemoteConfigSdk.h"

namespace snowbridge {

class FirebaseManager : public engine::Component {
  public:
    static inline engine::Ref<FirebaseManager> Instance;

    explicit FirebaseManager(
        std::shared_ptr<sdk::AnalyticsSdk> sdk = std::make_shared<sdk::RecordingAnalytics>(),
        std::shared_ptr<sdk::RemoteConfigSdk> remote = nullptr)
        : sdk_(std::move(sdk)), remote_(std::move(remote)) {}

    // Event `parameter` with one integer parameter named message + "empty"; also a debug log line.
    void LogEvent(const std::string& parameter, const std::string& message, int value);
    // Event `parameter` with one text parameter named message + "empty"; no log line.
    void LogEvent(const std::string& parameter, const std::string& message, const std::string& value);
    void LogGame_StartEvent(int current_level, int lose_count, int try_count);
    void LogGame_EndEvent(int current_level, int lose_count, int try_count, int run_time,
                          const std::string& result);
    void LogAd_StartEvent(int current_level, const std::string& ad_location, const std::string& ad_type);
    void LogAd_Closeevent(int current_level, const std::string& ad_location, const std::string& ad_type,
                          const std::string& ad_result);
    // Starts a fetch as at start-up.
    void FetchRemoteData();

    // Whether the SDK reported its dependencies available (the application handle is set).
    bool app() const { return app_->load(); }
    const std::shared_ptr<sdk::AnalyticsSdk>& analytics() const { return sdk_; }
    const std::shared_ptr<sdk::RemoteConfigSdk>& remoteConfig() const { return remote_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // On the SDK's task thread: touches only the SDKs and the application handle.
    static void InitFirebase(const std::shared_ptr<sdk::RemoteConfigSdk>& remote,
                             const std::shared_ptr<sdk::AnalyticsSdk>& analytics,
                             std::function<void()> onFetched);
    static void FetchDataAsync(const std::shared_ptr<sdk::RemoteConfigSdk>& remote,
                               std::function<void()> onFetched);
    std::function<void()> FetchCompletion();
    void FetchComplete();
    engine::Sequence ie_SetAdsConfig(bool isSpam, std::int64_t timeConfig, std::int64_t abCase,
                                     std::int64_t overload);

    std::shared_ptr<sdk::AnalyticsSdk> sdk_;
    std::shared_ptr<sdk::RemoteConfigSdk> remote_;
    std::shared_ptr<std::atomic<bool>> app_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace snowbridge
