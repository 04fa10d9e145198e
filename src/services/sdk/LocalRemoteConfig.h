#pragma once
// LocalRemoteConfig: the local remote-configuration service. It serves a RemoteConfigData; the
// dependency check and the fetch run on a worker thread, and their main-thread completions wait in a
// queue until PumpMainThread runs them.
//
// In deterministic runs (headless, scripted) the work runs at once on the caller's thread, with no
// worker, and the queue is held until the `deliverAtPump`-th pump and emptied there, so a result always
// arrives at the same frame. Otherwise completions run at the first pump after they were handed over.
//
// Values fetched become active at once when ActivateAsync is called; only its completion waits for the
// queue. A value read is the active one, else the in-app default, else empty (0 / false).
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "services/sdk/RemoteConfigData.h"

namespace snowbridge::sdk {

class LocalRemoteConfig final : public RemoteConfigSdk {
  public:
    LocalRemoteConfig(RemoteConfigData served, bool deterministic, int deliverAtPump = 30);
    ~LocalRemoteConfig() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    void SetDefaultsAsync(std::map<std::string, ConfigEntry> defaults) override;
    void FetchAsync(double cacheExpirySeconds, std::function<void()> onMainThread) override;
    ConfigInfo Info() const override;
    void ActivateAsync(std::function<void()> onMainThread) override;
    ConfigValue GetValue(const std::string& key) const override;
    void ContinueOnMainThread(std::function<void()> task) override { Post(std::move(task)); }
    void PumpMainThread() override;

    // What makes the dependency check fail (tests).
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    int fetchCount() const { return fetchCount_.load(); }

  private:
    void RunOnWorker(std::function<void()> work);
    void Fetch(std::function<void()> onMainThread);  // On a worker.
    void Post(std::function<void()> task);
    void JoinWorkers();

    const bool deterministic_;
    const int deliverAtPump_;
    int pumps_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    int busyWorkers_ = 0;
    RemoteConfigData served_;
    std::map<std::string, ConfigEntry> defaults_;
    std::map<std::string, ConfigEntry> fetched_;
    std::map<std::string, ConfigEntry> active_;
    bool hasFetched_ = false;
    ConfigInfo info_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    std::atomic<int> fetchCount_{0};
};

}  // namespace snowbridge::sdk
