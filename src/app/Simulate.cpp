/*
 * Runs a grid of levels and seeds through RaceWorkers and reports on it. The task list is built
 * first, then played with a progress callback and a temporary SIGINT handler, and the results go
 * into a SimulationReport that supplies the table, the JSON and the exit code. The table goes to
 * stdout and everything else to stderr, so the table can be piped cleanly.
 */
#include "app/Simulate.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/RaceWorkers.h"
#include "app/SimulationReport.h"

namespace snowbridge::app {

namespace {

// Set by the signal handler and polled by RaceWorkers::Run; volatile makes each poll read it
// again.
volatile bool interrupted = false;

void OnInterrupt(int) {
    interrupted = true;
}

// The first line of what a race wrote on its error stream.
std::string FirstLine(const std::string& text) {
    const std::size_t end = text.find('\n');
    return text.substr(0, end);
}

}  // namespace

int Simulate(const Options& o, const std::function<int(const Options&)>& runGame) {
    const SimulateRequest& s = o.simulate;
    std::vector<RaceTask> tasks;
    // Every level gets the same seeds: with seed 100 and 3 races per level, each plays 100, 101
    // and 102.
    for (int level = s.firstLevel; level <= s.lastLevel; ++level)
        for (int k = 0; k < s.racesPerLevel; ++k)
            tasks.push_back({level, o.seed + static_cast<std::uint64_t>(k)});
    // The standard lets this be 0 when the number is unknown, hence the fallback to one job.
    const unsigned hardware = std::thread::hardware_concurrency();
    const int jobs = s.jobs > 0 ? s.jobs : static_cast<int>(hardware > 0 ? hardware : 1);

    const std::string remoteConfig = o.remoteConfig;
    RaceWorkers workers(
        [&runGame, remoteConfig](const RaceTask& task, const std::filesystem::path& dataDir,
                                 const std::filesystem::path& summaryFile) {
            // Starts from default options instead of copying `o`, so only the remote config
            // carries over from the simulator's own command line.
            Options race;
            race.headless = true;
            race.autoplay = true;
            race.level = task.level;
            race.seed = task.seed;
            race.prefsDir = dataDir.string();
            race.summaryJson = summaryFile.string();
            race.remoteConfig = remoteConfig;
            return runGame(race);
        },
        jobs);

    const bool tty = ::isatty(2) != 0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double lastShown = -1.0;
    std::size_t lastTenth = 0;
    auto progress = [&](std::size_t done, std::size_t total) {
        const double t = elapsed();
        if (tty) {
            // A line that rewrites itself, a few times a second.
            if (done < total && t - lastShown < 0.1) return;
            lastShown = t;
            std::fprintf(stderr, "\rsimulate: %zu of %zu races, %.1f s", done, total, t);
        } else {
            // A log gets a line for each tenth.
            const std::size_t tenth = done * 10 / total;
            // With 200 races, 19 done is still tenth 0 and prints nothing; 20 is tenth 1 and
            // prints. The last race prints in any case.
            if (tenth == lastTenth && done < total) return;
            lastTenth = tenth;
            std::fprintf(stderr, "simulate: %zu of %zu races, %.1f s\n", done, total, t);
        }
        std::fflush(stderr);
    };

    struct sigaction action {
    }, previous{};
    // The flags stay zero, so without SA_RESTART a Ctrl-C makes the blocked waitpid return with
    // EINTR and Run sees the flag.
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previous);
    std::vector<SimulatedRace> races = workers.Run(tasks, progress, &interrupted);
    ::sigaction(SIGINT, &previous, nullptr);
    const double seconds = elapsed();
    if (tty) std::fputc('\n', stderr);
    std::fprintf(stderr, "simulate: %zu races in %.1f s, %d at once (%.0f races a second)\n", races.size(),
                 seconds, jobs, seconds > 0 ? static_cast<double>(races.size()) / seconds : 0.0);
    // An interrupted run prints no table and writes no JSON, since its levels may have unequal
    // numbers of races. 130 is the shell's usual code for SIGINT, 128 + 2.
    if (interrupted) {
        std::fprintf(stderr, "simulate: interrupted after %zu of %zu races\n", races.size(), tasks.size());
        return 130;
    }

    const SimulationReport report =
        SimulationReport::From(s.racesPerLevel, o.seed, s.firstLevel, s.lastLevel, std::move(races));
    std::fputs(report.Table().c_str(), stdout);
    std::fflush(stdout);

    int shown = 0, said = 0;
    // Uses report.races because `races` has been moved from.
    for (const SimulatedRace& r : report.races) {
        if (r.failure.empty() && r.errors.empty()) continue;
        ++said;
        // `said` counts every race with something to report, while only the first 20 are printed:
        // 23 give 20 lines and "3 more".
        if (++shown > 20) continue;
        std::fprintf(stderr, "simulate: level %d seed %llu: %s%s%s\n", r.level,
                     static_cast<unsigned long long>(r.seed), r.failure.c_str(),
                     r.failure.empty() || r.errors.empty() ? "" : ": ", FirstLine(r.errors).c_str());
    }
    if (said > 20)
        std::fprintf(stderr, "simulate: ... and %d more races that failed or wrote errors\n", said - 20);

    if (!s.json.empty()) {
        std::ofstream f(s.json, std::ios::binary | std::ios::trunc);
        f << report.ToJson().dump(2) << "\n";
        // Closing before the test flushes the buffer, so a full disk shows up in the stream's
        // state as well as a failed open.
        f.close();
        if (!f) {
            std::fprintf(stderr, "error: cannot write %s\n", s.json.c_str());
            return 1;
        }
    }
    return report.failedRaces() > 0 ? 1 : 0;
}

}  // namespace snowbridge::app
