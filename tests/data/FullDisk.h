#pragma once

#include "tests/support/TemporaryDirectory.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tessora::test {

// A small file system of its own (tmpfs), which a ballast file fills up to the last byte
// and frees again, as a user's disk fills and is cleaned up. Mounting it takes the right to
// mount (root, as in the test containers); without it, mounted() is false.
class FullDisk {
public:
    FullDisk() {
        std::filesystem::create_directories(folder());
        mounted_ = ::mount("tessora-test", folder().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") == 0;
    }
    ~FullDisk() {
        if (mounted_) ::umount2(folder().c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    std::filesystem::path folder() const { return root_ / "disk"; }

    void fill() const {
        const int fd = ::open(ballast().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    void free() const { ::unlink(ballast().c_str()); }

private:
    std::filesystem::path ballast() const { return folder() / "ballast"; }

    TemporaryDirectory root_;
    bool mounted_ = false;
};

}  // namespace tessora::test
