// Start-up of the game's own executable, one fresh process an iteration, each with a data folder of
// its own (as a new player's first start, or holding a returning player's store): the headless start-up
// to the end of one frame and the exit, and the time from the program's start to the end of its first
// window frame ("--stats"), in a window on the display when there is one and offscreen otherwise.
// Reports the least and the median too.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Ran {
    bool ok = false;
    std::string out;
};

// Runs the game with `args` and a fresh data folder (holding `prefs` as its preference file unless that
// is empty); its standard output is kept.
Ran RunGame(std::vector<std::string> args, const std::string& prefs = "") {
    Ran ran;
    std::string dir = (std::filesystem::temp_directory_path() / "snowbridge-startup-XXXXXX").string();
    if (!mkdtemp(dir.data())) return ran;
    if (!prefs.empty()) {
        std::FILE* f = std::fopen((dir + "/prefs.json").c_str(), "wb");
        if (f == nullptr) return ran;
        std::fwrite(prefs.data(), 1, prefs.size(), f);
        std::fclose(f);
    }
    args.insert(args.begin(), SNOWBRIDGE_EXE);
    args.push_back("--prefs-dir");
    args.push_back(dir);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) return ran;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    std::array<char, 4096> buffer{};
    for (ssize_t n; (n = ::read(pipe[0], buffer.data(), buffer.size())) > 0;)
        ran.out.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ran.ok = spawned && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ran;
}

void Summarize(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["min_ms"] = ms.front();
    state.counters["median_ms"] = ms[ms.size() / 2];
}

// A returning player's store: a few levels won, gold, a second skin, the settings touched.
constexpr const char* kSavedGame =
    R"({"version":1,"ints":{"Level":12,"SOUND":1,"VIBRATION":0,"inter_time":25},
"strings":{"PlayerData":"{\"coinCollected\":2400,\"skinUsed\":3,\"skinCollected\":[0,3]}",
"SETTING_LANG":"EN","player_name":"Ann"}})";

// arg 0: a first start; 1: a returning player's (the store is read, and nothing in it changes).
void BM_HeadlessStartUp(benchmark::State& state) {
    std::vector<double> ms;
    const std::string prefs = state.range(0) == 0 ? "" : kSavedGame;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Ran ran = RunGame({"--headless", "--frames", "1"}, prefs);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ran.ok) {
            state.SkipWithError("the headless run failed");
            return;
        }
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    Summarize(state, ms);
}
BENCHMARK(BM_HeadlessStartUp)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FirstWindowFrame(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        // Autoplay, so that a run without a display opens its window offscreen.
        const Ran ran = RunGame({"--autoplay", "--seconds", "0.05", "--stats"});
        const std::string key = "first frame ended ";
        const std::size_t at = ran.out.find(key);
        if (!ran.ok || at == std::string::npos) {
            state.SkipWithError("the window run failed or printed no first frame");
            return;
        }
        const double firstFrame = std::strtod(ran.out.c_str() + at + key.size(), nullptr);
        state.SetIterationTime(firstFrame / 1000.0);
        ms.push_back(firstFrame);
    }
    Summarize(state, ms);
}
BENCHMARK(BM_FirstWindowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
