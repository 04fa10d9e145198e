#pragma once
// PrefsLock: one running game per data folder. The lock is an advisory lock on "prefs.lock" in the
// folder, held while the object lives and let go by the system however the process ends (a crash or a
// kill included), so a stale lock never blocks a later start.
#include <filesystem>

namespace snowbridge::app {

class PrefsLock {
  public:
    explicit PrefsLock(const std::filesystem::path& dir);
    ~PrefsLock();
    PrefsLock(const PrefsLock&) = delete;
    PrefsLock& operator=(const PrefsLock&) = delete;

    // False when another running game holds the folder. A folder where no lock file can be made is not
    // held by anyone: the store's own writes then report what is wrong.
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = true;
};

}  // namespace snowbridge::app
