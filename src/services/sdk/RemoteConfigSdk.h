#pragma once
// The remote-configuration side of the analytics SDK, as the game sees it: the dependency check, the
// in-app defaults, the fetch with its status, activation and typed reads. Continuations of the
// dependency check run on the SDK's own task thread; fetch and activation completions run on the main
// thread, handed over through a queue that PumpMainThread drains once a frame.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace snowbridge::sdk {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

using ConfigEntry = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

struct ConfigValue {
    ConfigEntry entry;
    std::int64_t LongValue() const;
    bool BooleanValue() const;
};

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::string fetchTime;         // When the last successful fetch happened.
    std::string throttledEndTime;  // Until when fetches are refused after a throttled one.
};

std::string ToString(DependencyStatus status);

class RemoteConfigSdk {
  public:
    virtual ~RemoteConfigSdk() = default;

    // `continuation` runs on the SDK's task thread, with whether the SDK can be used.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    virtual void SetDefaultsAsync(std::map<std::string, ConfigEntry> defaults) = 0;
    // Fetches with the given cache expiry; `onMainThread` runs on the main thread once the fetch ends.
    virtual void FetchAsync(double cacheExpirySeconds, std::function<void()> onMainThread) = 0;
    virtual ConfigInfo Info() const = 0;
    virtual void ActivateAsync(std::function<void()> onMainThread) = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    // Runs `task` on the main thread at a later pump (from any thread).
    virtual void ContinueOnMainThread(std::function<void()> task) = 0;
    // Main thread, once a frame: runs the completions handed over since the last call.
    virtual void PumpMainThread() = 0;
};

}  // namespace snowbridge::sdk
