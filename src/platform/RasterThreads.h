#pragma once
// RasterThreads: gives each worker of the software rasteriser (llvmpipe) a core of its own when it
// has exactly one worker per core the game may use.
//
// The workers sleep between frames and are woken together as the frame is handed over, while the
// thread that wakes them is still running. The OS then often queues both on the one other core,
// and the core the main thread leaves as it starts waiting stays idle for a whole time slice: on a
// 2-core machine one frame in eight took 5-6 ms longer. A worker that can only run on its own core
// never waits behind the other. The workers share out the screen's tiles as they go, so one held up
// by another program only leaves more tiles for the rest.
#include <string>
#include <vector>

namespace platform {

struct NamedThread {
    long id = 0;  // The OS's thread id.
    std::string name;
};

struct ThreadCore {
    long thread = 0;
    int core = 0;
    bool operator==(const ThreadCore&) const = default;
};

// Beyond this many cores the scheduler has idle cores to spare and a fixed place gains nothing.
inline constexpr int kMostCoresToSpreadOver = 8;

// The software rasteriser's workers ("llvmpipe-0", "llvmpipe-1", ...) in the order of their numbers,
// each with the core of the same rank among `cores`; nothing unless there are as many workers as
// cores and no more than kMostCoresToSpreadOver of them.
std::vector<ThreadCore> PlanRasterThreadCores(const std::vector<NamedThread>& threads,
                                              const std::vector<int>& cores);

// Reads this process's threads and the cores its main thread may run on, and holds each worker to
// its core. Returns how many were placed (0 where nothing fits the plan, or off Linux).
int SpreadRasterThreads();

}  // namespace platform
