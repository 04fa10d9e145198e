#pragma once
// RaceWorkers: plays many races side by side, each in a forked child process of its own with a fresh
// data folder, and collects what each race's summary says. The game keeps process-wide state (the
// current engine, the game's singletons, the last race's record, the language tables), so one process
// holds one race; a child forked from the simulator, which has built no engine, starts exactly as the
// plain headless run does.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/SimulationReport.h"

namespace snowbridge::app {

struct RaceTask {
    int level = 0;
    std::uint64_t seed = 0;
};

class RaceWorkers {
  public:
    // Runs in the child: plays the race with `dataDir` as its data folder and writes its summary as JSON
    // to `summaryFile`; answers the exit code. Its standard output is dropped, its error stream kept.
    using PlayRace = std::function<int(const RaceTask& task, const std::filesystem::path& dataDir,
                                       const std::filesystem::path& summaryFile)>;
    // After each race that comes back: how many have, of how many.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;

    RaceWorkers(PlayRace play, int jobs);

    // Plays every task, at most `jobs` at once, in a fresh temporary folder that is removed afterwards.
    // The results come in the tasks' order. Stops starting races once `stop` reads true (an interrupt),
    // and the races never started are left out.
    std::vector<SimulatedRace> Run(const std::vector<RaceTask>& tasks, const Progress& progress,
                                   const volatile bool* stop = nullptr);

  private:
    PlayRace play_;
    int jobs_;
};

}  // namespace snowbridge::app
