#include "services/sdk/LocalRemoteConfig.h"

#include <chrono>
#include <ctime>

namespace snowbridge::sdk {

namespace {

// The service's clock, as it would stamp a fetch: UTC wall time. Only ever shown in log lines.
std::string Stamp(std::chrono::seconds ahead = std::chrono::seconds(0)) {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + ahead);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return buf;
}

constexpr std::chrono::seconds kThrottle{3600};

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(RemoteConfigData served, bool deterministic, int deliverAtPump)
    : deterministic_(deterministic), deliverAtPump_(deliverAtPump), served_(std::move(served)) {}

LocalRemoteConfig::~LocalRemoteConfig() {
    JoinWorkers();
}

void LocalRemoteConfig::JoinWorkers() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (std::thread& t : workers) {
        if (!t.joinable()) continue;
        // The last owner may let go on a worker, once that worker's work is done.
        if (t.get_id() == std::this_thread::get_id())
            t.detach();
        else
            t.join();
    }
}

void LocalRemoteConfig::RunOnWorker(std::function<void()> work) {
#ifdef __EMSCRIPTEN__
    // A browser page has no worker threads here: the work runs at once, and what it hands to the main
    // thread still waits in the queue for the frame to take it.
    work();
    return;
#endif
    // A deterministic run hands the results over at a fixed frame whenever the work ends, so the work
    // runs at once too: a short headless run does not pay for starting a thread and waiting for it.
    if (deterministic_) {
        work();
        return;
    }
    std::lock_guard lock(mutex_);
    ++busyWorkers_;
    workers_.emplace_back([this, work = std::move(work)] {
        work();
        std::lock_guard inner(mutex_);
        --busyWorkers_;
        idle_.notify_all();
    });
}

void LocalRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    const DependencyStatus status = dependencyStatus;
    RunOnWorker([status, continuation = std::move(continuation)] { continuation(status); });
}

void LocalRemoteConfig::SetDefaultsAsync(std::map<std::string, ConfigEntry> defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
}

void LocalRemoteConfig::FetchAsync(double /*cacheExpirySeconds*/, std::function<void()> onMainThread) {
    // Called from the dependency check's continuation, the fetch goes on on that worker; from the main
    // thread it gets a worker of its own.
    const bool onWorker = [&] {
        std::lock_guard lock(mutex_);
        for (const std::thread& t : workers_)
            if (t.get_id() == std::this_thread::get_id()) return true;
        return false;
    }();
    if (onWorker)
        Fetch(std::move(onMainThread));
    else
        RunOnWorker(
            [this, onMainThread = std::move(onMainThread)]() mutable { Fetch(std::move(onMainThread)); });
}

void LocalRemoteConfig::Fetch(std::function<void()> onMainThread) {
    ++fetchCount_;
    {
        std::lock_guard lock(mutex_);
        const FetchOutcome outcome = served_.nextFetch.value_or(FetchOutcome::Success);
        served_.nextFetch.reset();
        switch (outcome) {
            case FetchOutcome::Success:
                fetched_ = served_.values;
                hasFetched_ = true;
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.fetchTime = Stamp();
                break;
            case FetchOutcome::Fail:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
                break;
            case FetchOutcome::Throttle:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                info_.throttledEndTime = Stamp(kThrottle);
                break;
            case FetchOutcome::Pending:
                info_.lastFetchStatus = LastFetchStatus::Pending;
                break;
        }
    }
    Post(std::move(onMainThread));
}

ConfigInfo LocalRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void LocalRemoteConfig::ActivateAsync(std::function<void()> onMainThread) {
    {
        std::lock_guard lock(mutex_);
        if (hasFetched_) active_ = fetched_;
    }
    Post(std::move(onMainThread));
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return {it->second};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
    return {};
}

void LocalRemoteConfig::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
}

void LocalRemoteConfig::PumpMainThread() {
    ++pumps_;
    if (deterministic_) {
        if (pumps_ < deliverAtPump_) return;
        // The fixed frame: whatever the workers are doing is finished before it is handed over.
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return busyWorkers_ == 0; });
    }
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(queue_);
    }
    for (auto& t : tasks) t();
}

}  // namespace snowbridge::sdk
