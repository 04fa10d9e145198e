#pragma once
// PrefsWriter: writes the preference file on a thread of its own, so the frame that changed a value never
// waits for the disk (a flush to a busy disk can take a tenth of a second). Only the newest text matters:
// one handed over while another still waits replaces it; the one being written is finished first.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PrefsWriter {
  public:
    // `write` makes one write and returns why it failed, empty when it worked; it runs on the writer's
    // thread and must touch nothing the game's thread does.
    explicit PrefsWriter(std::function<std::string(const std::string&)> write);
    // Finishes what was handed over.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Hands the text over and returns at once.
    void Post(std::string text);
    // Returns once nothing waits and nothing is being written.
    void Drain() const;
    // The outcomes of the writes finished since the last call, oldest first (empty for one that worked).
    std::vector<std::string> TakeResults();

  private:
    void Run();

    std::function<std::string(const std::string&)> write_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable idle_;
    std::optional<std::string> waiting_;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<std::string> results_;
    std::thread thread_;  // Last, so it starts once the rest is ready.
};

}  // namespace engine
