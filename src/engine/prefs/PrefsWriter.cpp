/*
 * Passes texts from the posting thread to a writer thread through a one-slot mailbox. Post fills
 * the slot and wakes Run, which empties it, writes with the mutex released and queues the outcome
 * for TakeResults. mutex_ guards the slot, both flags and the results.
 */
#include "engine/prefs/PrefsWriter.h"

#include <utility>

namespace engine {

PrefsWriter::PrefsWriter(std::function<std::string(const std::string&)> write)
    : write_(std::move(write)), thread_([this] { Run(); }) {}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefsWriter::Post(std::string text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_ = std::move(text);
    }
    wake_.notify_one();
}

void PrefsWriter::Drain() const {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !busy_; });
}

std::vector<std::string> PrefsWriter::TakeResults() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(results_, {});
}

void PrefsWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || waiting_; });
        // Tested instead of stop_, so a text posted just before destruction is still written.
        if (!waiting_) return;  // Stopping, with everything written.
        const std::string text = std::move(*waiting_);
        waiting_.reset();
        // Set before unlocking, or Drain could see the empty slot and return mid-write.
        busy_ = true;
        lock.unlock();
        std::string failure = write_(text);
        lock.lock();
        busy_ = false;
        results_.push_back(std::move(failure));
        if (!waiting_) idle_.notify_all();
    }
}

}  // namespace engine
