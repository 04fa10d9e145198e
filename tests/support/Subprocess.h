#pragma once
// Runs the game's executable as a child process for scenario tests: arguments, environment changes,
// an optional user to run as and file-size limit, a time limit, and what it printed.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace snowbridge::testing {

struct ChildRun {
    std::vector<std::string> args;                                        // After the executable.
    std::vector<std::pair<std::string, std::optional<std::string>>> env;  // nullopt: unset.
    std::string cwd;
    std::optional<uid_t> uid;        // Run as this user (and group) when the test is privileged.
    std::optional<rlim_t> fileSize;  // Largest file the child may write, in bytes.
    double timeoutSeconds = 60.0;
};

struct ChildResult {
    int exitCode = -1;  // -1 when it did not exit by itself.
    int signal = 0;     // The signal that ended it, if any.
    bool timedOut = false;
    std::string out, err;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts `exe` with the run's settings; output goes to the two files. Returns the child's pid.
inline pid_t StartChild(const std::string& exe, const ChildRun& run, const std::string& outFile,
                        const std::string& errFile) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    for (const auto& [name, value] : run.env) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    if (!run.cwd.empty() && ::chdir(run.cwd.c_str()) != 0) ::_exit(126);
    if (run.fileSize) {
        // Past the limit a write fails with EFBIG, as on a full disk, instead of killing the child.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{*run.fileSize, *run.fileSize};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (run.uid && ::geteuid() == 0) {
        if (::setgid(*run.uid) != 0 || ::setuid(*run.uid) != 0) ::_exit(126);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
}

inline void Decode(int status, ChildResult& r) {
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
}

// Runs to the end or the time limit (then SIGKILL), in `scratch` for its output files.
inline ChildResult RunChild(const std::string& exe, const ChildRun& run, const std::string& scratch) {
    const std::string outFile = scratch + "/child.out", errFile = scratch + "/child.err";
    ChildResult r;
    const pid_t pid = StartChild(exe, run, outFile, errFile);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(run.timeoutSeconds);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Decode(status, r);
    r.out = Slurp(outFile);
    r.err = Slurp(errFile);
    std::remove(outFile.c_str());
    std::remove(errFile.c_str());
    return r;
}

}  // namespace snowbridge::testing
