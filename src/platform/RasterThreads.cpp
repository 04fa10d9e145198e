/*
 * Pins llvmpipe's worker threads to cores of their own through the Linux scheduler.
 * SpreadRasterThreads gathers the allowed cores and the thread names under /proc, lets
 * PlanRasterThreadCores pair them without any system call, then applies the pairs. Only threads
 * that exist at the time of the call are seen, so the workers have to be running by then. On other
 * platforms it does nothing and returns 0.
 */
#include "platform/RasterThreads.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#endif

namespace platform {

namespace {
// The worker's number from its name, or -1 for any other thread.
int WorkerNumber(std::string_view name) {
    // All that follows the prefix must be a number: "llvmpipe-12" gives 12, while "llvmpipe-" and
    // "llvmpipe-1x" give -1.
    constexpr std::string_view prefix = "llvmpipe-";
    if (!name.starts_with(prefix)) return -1;
    name.remove_prefix(prefix.size());
    int n = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc{} && end == name.data() + name.size() && n >= 0 ? n : -1;
}
}  // namespace

std::vector<ThreadCore> PlanRasterThreadCores(const std::vector<NamedThread>& threads,
                                              const std::vector<int>& cores) {
    struct Worker {
        int number;
        long id;
    };
    std::vector<Worker> workers;
    for (const NamedThread& t : threads)
        if (const int n = WorkerNumber(t.name); n >= 0) workers.push_back({n, t.id});
    if (workers.empty() || workers.size() != cores.size() ||
        cores.size() > static_cast<std::size_t>(kMostCoresToSpreadOver))
        return {};
    std::sort(workers.begin(), workers.end(),
              [](const Worker& a, const Worker& b) { return a.number < b.number; });
    // Both lists are sorted, so equal ranks meet whatever order they came in: workers 1 and 0 with
    // cores {5, 2} put worker 0 on core 2 and worker 1 on core 5.
    std::vector<int> sorted = cores;
    std::sort(sorted.begin(), sorted.end());
    std::vector<ThreadCore> plan;
    for (std::size_t i = 0; i < workers.size(); ++i) plan.push_back({workers[i].id, sorted[i]});
    return plan;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
int SpreadRasterThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Pid 0 means the calling thread, so its own affinity decides which cores count.
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) cores.push_back(c);
    std::vector<NamedThread> threads;
    std::error_code ec;
    // With `ec`, a directory that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        NamedThread t;
        const std::string id = entry.path().filename().string();
        if (std::from_chars(id.data(), id.data() + id.size(), t.id).ec != std::errc{}) continue;
        std::ifstream comm(entry.path() / "comm");
        // A thread may end between the listing and this read; it is then left out.
        if (!std::getline(comm, t.name)) continue;
        threads.push_back(std::move(t));
    }
    int placed = 0;
    for (const ThreadCore& tc : PlanRasterThreadCores(threads, cores)) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(tc.core, &one);
        // A worker that refuses its core is not counted, and the others are still placed.
        if (sched_setaffinity(static_cast<pid_t>(tc.thread), sizeof one, &one) == 0) ++placed;
    }
    return placed;
}
#else
int SpreadRasterThreads() {
    return 0;
}
#endif

}  // namespace platform
