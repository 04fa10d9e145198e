/*
 * Plays each race in a forked child and gathers the results in the parent. Run keeps up to jobs_
 * children going, waits for whichever ends first, and starts the next task in its place. Child and
 * parent share no memory after the fork, so a result travels through the race's folder
 * (summary.json and stderr.txt) and the exit status. Collect turns those into a SimulatedRace,
 * then deletes the folder.
 */
#include "app/RaceWorkers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace snowbridge::app {

namespace {

// A file that cannot be opened reads as an empty string, so a child that died before writing
// anything needs no special case.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// $TMPDIR when it is set; else memory (/dev/shm) where there is one, since every save of a race's store
// is flushed to its disk and waiting for a real disk would take as long as the race; else /tmp.
std::filesystem::path ScratchParent() {
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return tmp;
    if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    std::error_code ec;
    const std::filesystem::path fallback = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : fallback;
}

// An empty path means failure. On success mkdtemp has replaced the X's inside `pattern`, which
// then holds the real folder name.
std::filesystem::path MakeScratch() {
    std::string pattern = (ScratchParent() / "snowbridge-simulate-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// Ends in _exit on every path shown, so the child never returns into the parent's loop and does
// not run exit handlers or static destructors inherited from it. SIGINT goes back to its default
// because an inherited handler would only set the child's own copy of a flag.
[[noreturn]] void PlayInChild(const RaceWorkers::PlayRace& play, const RaceTask& task,
                              const std::filesystem::path& dir) {
    ::signal(SIGINT, SIG_DFL);
    const int devnull = ::open("/dev/null", O_RDWR);
    const int err = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // 126 means the streams could not be set up; 125 below means the race threw an exception.
    // Collect reports either as a failed race.
    if (devnull < 0 || err < 0) ::_exit(126);
    ::dup2(devnull, 0);
    ::dup2(devnull, 1);
    ::dup2(err, 2);
    int code = 125;
    try {
        code = play(task, dir / "data", dir / "summary.json");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: fatal: %s\n", e.what());
    }
    // _exit does not flush stdio, so buffered error text would be lost without this.
    std::fflush(nullptr);
    ::_exit(code);
}

// A race has failed exactly when `failure` is filled in here. The error text is kept in either
// case, since a race that succeeds may also have written some.
SimulatedRace Collect(const RaceTask& task, const std::filesystem::path& dir, int status) {
    SimulatedRace race;
    race.level = task.level;
    race.seed = task.seed;
    race.errors = ReadAll(dir / "stderr.txt");
    if (WIFSIGNALED(status)) {
        race.failure = std::string("ended by signal ") + ::strsignal(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        race.failure = "exit code " + std::to_string(WEXITSTATUS(status));
    } else {
        const std::string text = ReadAll(dir / "summary.json");
        // With exceptions switched off, bad or empty text gives a discarded value instead of
        // throwing, and the next check turns it into a failure.
        race.summary = nlohmann::ordered_json::parse(text, nullptr, false);
        if (race.summary.is_discarded() || !race.summary.is_object()) {
            race.summary = nullptr;
            race.failure = "no readable summary";
        } else {
            race.summary = CompactSummary(race.summary);
        }
    }
    std::error_code ec;
    // Removing each folder as its race comes back keeps the space in use to about the number of
    // races running, which matters when the folder is in memory.
    std::filesystem::remove_all(dir, ec);
    return race;
}

}  // namespace

// At least one job is needed: with 0, Run would start nothing and return no results.
RaceWorkers::RaceWorkers(PlayRace play, int jobs) : play_(std::move(play)), jobs_(jobs < 1 ? 1 : jobs) {}

std::vector<SimulatedRace> RaceWorkers::Run(const std::vector<RaceTask>& tasks, const Progress& progress,
                                            const volatile bool* stop) {
    std::vector<SimulatedRace> results(tasks.size());
    // Marks the tasks that have a result, whether played or failed to start; the unmarked ones are
    // dropped at the end.
    std::vector<bool> came(tasks.size(), false);
    const std::filesystem::path scratch = MakeScratch();
    if (scratch.empty()) {
        for (std::size_t i = 0; i < tasks.size(); ++i)
            results[i] = {tasks[i].level,
                          tasks[i].seed,
                          nullptr,
                          "no temporary folder: " + std::string(std::strerror(errno)),
                          {}};
        return results;
    }
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0, done = 0;
    auto folderOf = [&](std::size_t i) {
        // Level 12 with seed 7 plays in "12-7". Tasks must not repeat a pair, or two children
        // could write to the same folder.
        return scratch / (std::to_string(tasks[i].level) + "-" + std::to_string(tasks[i].seed));
    };
    while (done < tasks.size()) {
        while (running.size() < static_cast<std::size_t>(jobs_) && next < tasks.size() && !(stop && *stop)) {
            const std::size_t i = next++;
            const std::filesystem::path dir = folderOf(i);
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            std::fflush(nullptr);  // Nothing buffered here may come out twice.
            // A folder error skips the fork and takes the same failure path as a fork that did not
            // work.
            const pid_t pid = ec ? -1 : ::fork();
            if (pid == 0) PlayInChild(play_, tasks[i], dir);
            if (pid < 0) {
                results[i] = {tasks[i].level,
                              tasks[i].seed,
                              nullptr,
                              ec ? "cannot make its folder: " + ec.message()
                                 : "cannot start: " + std::string(std::strerror(errno)),
                              {}};
                came[i] = true;
                // A task that could not start counts as done and is not tried again; without this
                // the outer loop would wait for it forever.
                ++done;
                continue;
            }
            running[pid] = i;
        }
        if (running.empty()) break;  // Stopped, or nothing could start.
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal such as Ctrl-C interrupts the wait. Going round again rereads `stop`, so no
            // new race starts while those still running are collected.
            if (errno == EINTR) continue;
            break;
        }
        const auto it = running.find(pid);
        // waitpid(-1) returns any child of the process, including one this loop did not start.
        if (it == running.end()) continue;
        const std::size_t i = it->second;
        running.erase(it);
        results[i] = Collect(tasks[i], folderOf(i), status);
        came[i] = true;
        ++done;
        if (progress) progress(done, tasks.size());
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    std::vector<SimulatedRace> out;
    // Results were stored by task index, so their order does not depend on which race finished
    // first.
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (came[i]) out.push_back(std::move(results[i]));
    return out;
}

}  // namespace snowbridge::app
