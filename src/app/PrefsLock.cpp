/*
 * Takes an exclusive file lock without waiting and keeps the descriptor open for as long as the
 * lock is needed.
 */
#include "app/PrefsLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace snowbridge::app {

PrefsLock::PrefsLock(const std::filesystem::path& dir) {
    fd_ = ::open((dir / "prefs.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Read before close, which may change errno.
        held_ = errno != EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

PrefsLock::~PrefsLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace snowbridge::app
