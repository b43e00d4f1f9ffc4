#pragma once

#include <chrono>
#include <filesystem>

namespace tessora {

// Holds the lock of one store file, for as long as it lives: the processes that share a
// store (the program and the input method addon) take turns at reading and rewriting it,
// so neither writes over what the other has just written. The lock is a file of Tessora's
// own beside the store, ".<name>.lock", locked with flock: advisory, and gone with its
// holder. A holder that does not let go (stopped, or on a network folder that hangs) is
// waited for no longer than the timeout; then the lock is not held, and the caller does
// without. Without the folder there is nothing to share yet, and nothing is locked.
class StoreFileLock {
public:
    StoreFileLock(const std::filesystem::path& file, std::chrono::milliseconds timeout);
    ~StoreFileLock();
    StoreFileLock(const StoreFileLock&) = delete;
    StoreFileLock& operator=(const StoreFileLock&) = delete;

    bool held() const { return held_; }
    static std::filesystem::path lockFileOf(const std::filesystem::path& file);

private:
    int descriptor_ = -1;
    bool held_ = false;
};

}  // namespace tessora
