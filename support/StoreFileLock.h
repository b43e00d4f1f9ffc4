#pragma once

#include <chrono>
#include <filesystem>

namespace tessora {

// Holds the lock of one store file, for as long as it lives: the processes that share a
// store (the program and the input method addon) take turns at reading and rewriting it,
// so neither writes over what the other has just written. The lock is a file of Tessora's
// own beside the store, ".<name>.lock", locked with flock: advisory, and gone with its
// holder. A holder that does not let go (stopped, or on a network folder that hangs) is
// waited for no longer than the timeout; then the lock is not granted, and the caller does
// without. Where there is no lock to take (no folder yet, so nothing to share; a folder
// where no file can be made, where the store cannot be written either; a file system
// without locks) it is granted.
class StoreFileLock {
public:
    StoreFileLock(const std::filesystem::path& file, std::chrono::milliseconds timeout);
    ~StoreFileLock();
    StoreFileLock(const StoreFileLock&) = delete;
    StoreFileLock& operator=(const StoreFileLock&) = delete;

    bool granted() const { return granted_; }
    static std::filesystem::path lockFileOf(const std::filesystem::path& file);

private:
    int descriptor_ = -1;
    bool granted_ = false;
};

}  // namespace tessora
