#include "support/AtomicFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace tessora {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readAll(int fd) {
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return contents;
        if (got > 0) {
            contents.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

// A uniquely named file beside the target, removed again unless it was renamed over it.
class TemporaryFile {
public:
    TemporaryFile(const fs::path& folder, const fs::path& target)
        : path_((folder / fmt::format(".{}.XXXXXX", target.filename().string())).string()),
          fd_(::mkostemp(path_.data(), O_CLOEXEC)),
          created_(fd_ >= 0) {}
    ~TemporaryFile() {
        close();
        if (created_ && !renamed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The data must be on disk before the rename, or a crash could leave an empty file.
    bool fill(std::string_view contents) {
        return created_ && AtomicFile::writeAll(fd_, contents) && ::fsync(fd_) == 0 && close();
    }
    bool renameOver(const fs::path& target) {
        renamed_ = std::rename(path_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    bool close() {
        if (fd_ < 0) return true;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return closed;
    }

    std::string path_;
    int fd_;
    const bool created_;
    bool renamed_ = false;
};

}  // namespace

bool AtomicFile::writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool AtomicFile::write(const fs::path& path, std::string_view contents) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return false;
    TemporaryFile temporary(folder, path);
    return temporary.fill(contents) && temporary.renameOver(path);
}

std::optional<std::string> AtomicFile::read(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto contents = readAll(fd);
    ::close(fd);
    return contents;
}

}  // namespace tessora
