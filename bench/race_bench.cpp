// Cost of a whole headless race: simulated frames per CPU second, with 4 racers and with 16. The lanes
// always spread over the same width, so 16 racers run closer together on the same islands. The bot
// plays the player, so every system the race uses is busy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RaceRun.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// The shipped assets with `racers` racers, in a folder of this process's own so that two runs side by
// side never rewrite each other's copy.
fs::path AssetsFor(int racers) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("snowbridge-bench-assets-" + std::to_string(::getpid()) + "-" + std::to_string(racers));
    fs::remove_all(dir);
    fs::copy(snowbridge::content::DefaultAssetsDir(), dir, fs::copy_options::recursive);
    std::ostringstream colors;
    for (int i = 0; i < racers; ++i)
        colors << (i ? "," : "") << "{\"name\":\"C" << i << "\",\"rgb\":[" << (i % 4) / 3.0 << ",0.5,"
               << (i % 3) / 2.0 << "]}";
    std::ofstream(dir / "course" / "racers.json")
        << "{\"numPlayer\":" << racers << ",\"colors\":[" << colors.str() << "]}";
    return dir;
}

void BM_Race(benchmark::State& state) {
    const int racers = static_cast<int>(state.range(0));
    const fs::path assets = AssetsFor(racers);
    auto content = snowbridge::content::GameContent::Load(assets);
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.echoLog = false;
        config.seed = 4;
        config.view = false;  // Nothing draws a headless race.
        engine::Engine e(std::move(config));
        engine::PlayerPrefs::SetInt("Level", 6);
        snowbridge::content::RegisterScenes(e, content);
        e.scenes().LoadSceneNow(0);
        snowbridge::app::RunSetup setup;
        setup.autoplay = true;
        setup.frameLimit = 60 * 63;  // The loading screen and a minute of the race at most.
        snowbridge::app::PlayRun(e, setup);
        frames += e.clock().frameCount;
    }
    std::error_code ignored;
    fs::remove_all(assets, ignored);
    state.counters["frames_per_cpu_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["times_real_time"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Race)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
