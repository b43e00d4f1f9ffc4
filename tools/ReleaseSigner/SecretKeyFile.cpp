#include "tools/ReleaseSigner/SecretKeyFile.h"

#include "support/AtomicFile.h"
#include "support/Unicode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tessora {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code SecretKeyFile::create(const std::filesystem::path& path, std::string_view secretKey) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return lastError();
    const std::string line = std::string(secretKey) + '\n';
    // The umask can only take bits away; fchmod makes the mode exact whatever it is.
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && AtomicFile::writeAll(fd, line) && ::fsync(fd) == 0;
    const std::error_code error = written ? std::error_code() : lastError();
    ::close(fd);
    // A half-written key file would only make the next keygen refuse.
    if (error) ::unlink(path.c_str());
    return error;
}

std::optional<std::string> SecretKeyFile::read(const std::filesystem::path& path) {
    const auto contents = AtomicFile::read(path);
    if (!contents) return std::nullopt;
    return std::string(Unicode::trimmed(*contents));
}

}  // namespace tessora
