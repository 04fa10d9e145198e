// The software rasteriser's workers get a core each on a small machine, and are left alone otherwise.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/RasterThreads.h"
#include "support/GlContext.h"

namespace {

using platform::NamedThread;
using platform::ThreadCore;

// A plan pairs workers sorted by the number in their name with cores sorted by number, and is
// empty unless there are as many of one as of the other.
TEST(RasterThreadsTest, PlansACoreForEachWorkerOnlyWhenTheyMatch) {
    // Worker 1 is listed before worker 0, and a thread that is no worker comes first: the plan may
    // follow neither the order of the list nor its length.
    const std::vector<NamedThread> two = {{100, "snowbridge"}, {102, "llvmpipe-1"}, {101, "llvmpipe-0"}};
    struct Case {
        const char* what;
        std::vector<NamedThread> threads;
        std::vector<int> cores;
        std::vector<ThreadCore> plan;
    };
    const std::vector<Case> cases = {
        {"two workers on two cores, by their numbers", two, {3, 2}, {{101, 2}, {102, 3}}},
        {"cores need not be next to each other", two, {11, 4}, {{101, 4}, {102, 11}}},
        {"more cores than workers", two, {0, 1, 2}, {}},
        {"more workers than cores", two, {5}, {}},
        {"no workers", {{100, "snowbridge"}, {103, "SDLAudioP2"}}, {0, 1}, {}},
        {"names that only look like workers",
         {{1, "llvmpipe-"}, {2, "llvmpipe-x"}, {3, "llvmpipe-1a"}, {4, "xllvmpipe-0"}},
         {0, 1, 2, 3},
         {}},
        {"numbers past nine sort as numbers",
         {{10, "llvmpipe-10"}, {2, "llvmpipe-2"}, {1, "llvmpipe-1"}},
         {7, 8, 9},
         {{1, 7}, {2, 8}, {10, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::PlanRasterThreadCores(c.threads, c.cores), c.plan);
    }
    // A big machine has idle cores to spare.
    std::vector<NamedThread> many;
    std::vector<int> cores;
    // The <= makes one worker and one core more than the limit. The counts match, so only the
    // limit can empty the plan; taking one off each brings them down to it.
    for (int i = 0; i <= platform::kMostCoresToSpreadOver; ++i) {
        many.push_back({200 + i, "llvmpipe-" + std::to_string(i)});
        cores.push_back(i);
    }
    EXPECT_TRUE(platform::PlanRasterThreadCores(many, cores).empty());
    many.pop_back();
    cores.pop_back();
    EXPECT_EQ(platform::PlanRasterThreadCores(many, cores).size(), many.size());
}

// The cores each of this process's software-rasteriser workers may run on.
std::vector<std::set<int>> WorkerCores() {
    std::vector<std::set<int>> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(entry.path() / "comm"), name);
        // A thread that ended before its name was read leaves the name empty and is passed over
        // here.
        if (!name.starts_with("llvmpipe-")) continue;
        cpu_set_t set;
        CPU_ZERO(&set);
        // Each directory is named after a thread's id, which is what the call takes. It fails for
        // a thread that has ended since, and that one is left out.
        if (sched_getaffinity(std::stoi(entry.path().filename().string()), sizeof set, &set) != 0) continue;
        std::set<int>& cores = out.emplace_back();
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set)) cores.insert(c);
    }
    return out;
}

TEST(RasterThreadsTest, AWindowOnTwoCoresGivesEachWorkerOneOfThem) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> two;
    // Takes the first two cores this process may use, which need not be 0 and 1.
    for (int c = 0; c < CPU_SETSIZE && two.size() < 2; ++c)
        if (CPU_ISSET(c, &allowed)) two.push_back(c);
    if (two.size() < 2) GTEST_SKIP() << "this machine lets the test use one core";
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (const int c : two) CPU_SET(c, &narrowed);
    // The 0 means the calling thread. Threads started later inherit its cores, so this has to come
    // before the window opens and the driver starts its workers.
    ASSERT_EQ(sched_setaffinity(0, sizeof narrowed, &narrowed), 0);
    setenv("LP_NUM_THREADS", "2", 1);

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    snowbridge::testing::OpenHiddenGl(64, 64, window, renderer);
    ASSERT_TRUE(window);
    const std::vector<std::set<int>> workers = WorkerCores();
    // The driver reads the count once per process: started by an earlier test, it has its own.
    if (workers.size() != 2) GTEST_SKIP() << "the software rasteriser was not started here with two workers";
    const std::set<int> expected(two.begin(), two.end());
    std::set<int> used;
    for (const std::set<int>& cores : workers) {
        ASSERT_EQ(cores.size(), 1u);
        // Two workers on the same core would leave one entry here, and the comparison with both
        // cores would fail.
        used.insert(*cores.begin());
    }
    EXPECT_EQ(used, expected);
}

}  // namespace
