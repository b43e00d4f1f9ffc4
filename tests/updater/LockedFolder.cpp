/*
 * Locks a folder by one of two means chosen by the effective user, and the destructor undoes the
 * same one. A failure shows only in locked_, which also keeps the destructor from undoing a lock
 * that was never taken.
 */
#include "tests/updater/LockedFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tessora::test {

namespace fs = std::filesystem;

LockedFolder::LockedFolder(fs::path folder) : folder_(std::move(folder)) {
    if (::geteuid() == 0) {
        locked_ = setImmutable(true);
        return;
    }
    std::error_code error;
    // Mode 0500: the folder can still be listed and entered, but entries cannot be added, renamed
    // or removed.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec, error);
    locked_ = !error;
}

LockedFolder::~LockedFolder() {
    if (!locked_) return;
    if (::geteuid() == 0) {
        setImmutable(false);
        return;
    }
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, ignored);
}

bool LockedFolder::setImmutable(bool immutable) const {
    const int descriptor = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return false;
    int flags = 0;
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Changes one bit of the flags just read, so the folder's other attributes survive.
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(descriptor);
    return done;
}

}  // namespace tessora::test
