/*
 * Holds an exclusive flock on a file beside the store's from construction to destruction. Only a
 * lock that stays taken past the timeout is refused; where no lock can be had at all, it counts as
 * granted and the caller goes on.
 */
#include "support/StoreFileLock.h"

#include "support/FalseWarnings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace tessora {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds pollInterval{5};

bool folderIsMissing(const fs::path& file) {
    std::error_code error;
    return file.has_parent_path() && !fs::is_directory(file.parent_path(), error);
}

}  // namespace

// For "a/rules.json" this is "a/.rules.json.lock". The store's own file would not do: writes
// rename a new file over it, leaving a lock on the old one.
fs::path StoreFileLock::lockFileOf(const fs::path& file) {
    TESSORA_GCC12_FALSE_RESTRICT_BEGIN
    return file.parent_path() / ("." + file.filename().string() + ".lock");
    TESSORA_GCC12_FALSE_RESTRICT_END
}

// flock has no timeout of its own; a holder lets go within milliseconds, so polling costs
// next to nothing.
StoreFileLock::StoreFileLock(const fs::path& file, std::chrono::milliseconds timeout) {
    if (folderIsMissing(file)) {
        granted_ = true;
        return;
    }
    descriptor_ = ::open(lockFileOf(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor_ < 0) {
        granted_ = true;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
            granted_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            granted_ = true;  // a file system without locks
            return;
        }
        // Tested after an attempt, so even a zero timeout tries once.
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(pollInterval);
    }
}

StoreFileLock::~StoreFileLock() {
    // Closing gives up the flock. The lock file stays, as deleting it could let two processes lock
    // different files under one name.
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace tessora
