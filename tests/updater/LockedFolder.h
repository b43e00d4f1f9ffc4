#pragma once

#include <filesystem>

namespace tessora::test {

// A folder in which nothing can be made or renamed until the object goes: read-only for
// an ordinary user, immutable for root (whom permissions do not stop). Whether the lock
// took is for the test to ask; some file systems have no immutable flag.
class LockedFolder {
public:
    explicit LockedFolder(std::filesystem::path folder);
    ~LockedFolder();
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool isLocked() const { return locked_; }

private:
    bool setImmutable(bool immutable) const;

    std::filesystem::path folder_;
    bool locked_ = false;
};

}  // namespace tessora::test
