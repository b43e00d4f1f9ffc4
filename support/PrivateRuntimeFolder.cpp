#include "support/PrivateRuntimeFolder.h"

#include "support/XdgPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace tessora {

namespace {

// A real folder (not a link to one) of this user that only they can enter. Tessora's own
// folders with looser rights (a umask, a copy) are tightened; the session's is not Tessora's
// to change.
bool isPrivate(const std::filesystem::path& folder, bool tighten) {
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) return false;
    return (status.st_mode & 077) == 0 || (tighten && chmod(folder.c_str(), 0700) == 0);
}

std::filesystem::path madePrivate(const std::filesystem::path& folder) {
    mkdir(folder.c_str(), 0700);
    return isPrivate(folder, true) ? folder : std::filesystem::path();
}

}  // namespace

std::filesystem::path PrivateRuntimeFolder::get() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && std::filesystem::path(runtime).is_absolute() && isPrivate(runtime, false)) return runtime;
    auto shared = madePrivate(std::filesystem::temp_directory_path() / ("tessora-" + std::to_string(geteuid())));
    if (!shared.empty()) return shared;
    std::error_code ignored;
    std::filesystem::create_directories(XdgPaths::cacheHome() / "Tessora", ignored);
    return madePrivate(XdgPaths::cacheHome() / "Tessora" / "run");
}

}  // namespace tessora
