#include "support/AtomicFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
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

constexpr std::string_view temporarySuffix = "XXXXXX";

std::string temporaryPrefix(const fs::path& target) { return fmt::format(".{}.", target.filename().string()); }

fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// Where a write of the path lands: the file at the end of its chain of links. A chain that
// loops or runs too long is not followed; the write then fails on the link itself.
fs::path followedLinks(fs::path path) {
    constexpr int maximumLinks = 40;
    for (int hop = 0; hop < maximumLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error) return path;
        path = next.is_absolute() ? next : folderOf(path) / next;
    }
    return path;
}

// A rename is only durable once the folder that holds the name is on disk.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A uniquely named file beside the target, removed again unless it was renamed over it.
class TemporaryFile {
public:
    TemporaryFile(const fs::path& folder, const fs::path& target)
        : path_((folder / (temporaryPrefix(target) + std::string(temporarySuffix))).string()),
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
    // The replacement keeps the permissions the user gave the file it replaces.
    bool takeModeOf(const fs::path& target) {
        struct stat status {};
        if (::stat(target.c_str(), &status) != 0) return errno == ENOENT;
        return created_ && ::fchmod(fd_, status.st_mode & 07777) == 0;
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
    const fs::path target = followedLinks(path);
    const fs::path folder = folderOf(target);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return false;
    TemporaryFile temporary(folder, target);
    return temporary.takeModeOf(target) && temporary.fill(contents) && temporary.renameOver(target) &&
           syncFolder(folder);
}

void AtomicFile::removeLeftovers(const fs::path& path) {
    const fs::path target = followedLinks(path);
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (fs::directory_iterator entry(folderOf(target), error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code ignored;
        if (name.size() == prefix.size() + temporarySuffix.size() && name.starts_with(prefix)) {
            fs::remove(entry->path(), ignored);
        }
    }
}

std::optional<std::string> AtomicFile::read(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto contents = readAll(fd);
    ::close(fd);
    return contents;
}

}  // namespace tessora
