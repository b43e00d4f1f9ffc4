#pragma once

#include <filesystem>

namespace tessora {

// Holds the lock of the folder a file is in, for as long as it lives: the processes that
// share a store (the program and the input method addon) take turns at reading and
// rewriting it, so neither writes over what the other has just written. The lock is
// advisory and lasts no longer than the holder. Without the folder there is nothing to
// share yet, and nothing is locked.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace tessora
