#include "support/PrivateRuntimeFolder.h"

#include "support/XdgPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace tessora {

namespace {

// A real folder (not a link to one) of this user that only they can enter; one of theirs
// with looser rights is tightened.
bool isPrivate(const std::filesystem::path& folder) {
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) return false;
    return (status.st_mode & 077) == 0 || chmod(folder.c_str(), 0700) == 0;
}

std::filesystem::path madePrivate(const std::filesystem::path& folder) {
    mkdir(folder.c_str(), 0700);
    return isPrivate(folder) ? folder : std::filesystem::path();
}

}  // namespace

std::filesystem::path PrivateRuntimeFolder::get() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && std::filesystem::path(runtime).is_absolute() && isPrivate(runtime)) return runtime;
    auto shared = madePrivate(std::filesystem::temp_directory_path() / ("tessora-" + std::to_string(geteuid())));
    if (!shared.empty()) return shared;
    std::error_code ignored;
    std::filesystem::create_directories(XdgPaths::cacheHome() / "Tessora", ignored);
    return madePrivate(XdgPaths::cacheHome() / "Tessora" / "run");
}

}  // namespace tessora
