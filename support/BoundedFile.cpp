/*
 * Opens the path once and judges everything after that on the descriptor: first the kind of file,
 * then the size it reports, then the bytes as they arrive. Each refusal carries a phrase without a
 * subject, so that a caller can put the file's name in front. Once the open has succeeded, all
 * outcomes share one close.
 */
#include "support/BoundedFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessora {

namespace {

BoundedRead refused(std::string reason) { return {BoundedRead::Outcome::refused, {}, std::move(reason)}; }

BoundedRead failure(int error) {
    // A default BoundedRead means missing. ENOTDIR belongs here because a parent that is a plain
    // file cannot hold the path.
    if (error == ENOENT || error == ENOTDIR) return {};
    return refused(fmt::format("cannot be opened: {}", std::strerror(error)));
}

std::string tooLarge(std::size_t maximumBytes) { return fmt::format("is larger than {} bytes", maximumBytes); }

// A file that grows while it is read is still cut off at the limit.
BoundedRead readOpen(int fd, std::size_t maximumBytes) {
    BoundedRead result{BoundedRead::Outcome::read, {}, {}};
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return result;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refused(fmt::format("cannot be read: {}", std::strerror(errno)));
        result.bytes.append(buffer, static_cast<std::size_t>(got));
        // Checked after the append, so memory overshoots the limit by at most one buffer; exactly
        // maximumBytes still passes.
        if (result.bytes.size() > maximumBytes) return refused(tooLarge(maximumBytes));
    }
}

}  // namespace

BoundedRead BoundedFile::read(const std::filesystem::path& path, std::size_t maximumBytes) {
    // Non-blocking, so that opening a FIFO nobody writes to returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return failure(errno);
    struct stat status {};
    BoundedRead result;
    if (::fstat(fd, &status) != 0) {
        result = refused(fmt::format("cannot be examined: {}", std::strerror(errno)));
    } else if (!S_ISREG(status.st_mode)) {
        result = refused("is not a regular file");
    } else if (static_cast<std::uintmax_t>(status.st_size) > maximumBytes) {
        result = refused(tooLarge(maximumBytes));
    } else {
        result = readOpen(fd, maximumBytes);
    }
    ::close(fd);
    return result;
}

}  // namespace tessora
