// Writing the preference store: the cost of one save against the number of keys, which should grow
// in proportion (the complexity figure shows it), and of one save beside a very long string.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// Gives each benchmark a folder to save in, preferring the memory-backed /dev/shm so that disk
// speed weighs less on the timings. The process id keeps parallel runs apart. Both benchmarks
// share the name within a process, so each removes the folder when it ends.
fs::path Folder() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("sb_prefs_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

void BM_SaveWithKeys(benchmark::State& state) {
    const fs::path dir = Folder();
    engine::Log log;
    log.setEcho(false);
    {
        // The enclosing block destroys the store before its folder is removed, and the log
        // outlives the store that was given it.
        engine::PrefsStore store((dir / "prefs.json").string(), log);
        const auto keys = static_cast<int>(state.range(0));
        for (int i = 0; i < keys; ++i) store.SetInt("key_" + std::to_string(i), i);
        int n = 0;
        for (auto _ : state) {
            // key_0 starts at 0 and n at 1, so every save follows a real change of value.
            store.SetInt("key_0", ++n);
            if (!store.Save()) state.SkipWithError("the save failed");
        }
    }
    // Complexity() fits the times against this number, so it has to be the key count.
    state.SetComplexityN(state.range(0));
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveWithKeys)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_SaveALongName(benchmark::State& state) {
    const fs::path dir = Folder();
    engine::Log log;
    log.setEcho(false);
    {
        engine::PrefsStore store((dir / "prefs.json").string(), log);
        // Set once and left alone: only the small integer changes between saves.
        store.SetString("player_name", std::string(100000, 'n'));
        int n = 0;
        for (auto _ : state) {
            store.SetInt("Level", ++n);
            if (!store.Save()) state.SkipWithError("the save failed");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveALongName)->Unit(benchmark::kMicrosecond);

}  // namespace
