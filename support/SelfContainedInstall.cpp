/*
 * Works out from the executable's path whether the program runs from a tree of its own. running
 * feeds the target of /proc/self/exe to locate, which goes two folders up for the root and accepts
 * it only when the resources folder exists. File system errors come back as none or an empty path,
 * not as exceptions.
 */
#include "support/SelfContainedInstall.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tessora {

namespace fs = std::filesystem;

std::optional<SelfContainedInstall> SelfContainedInstall::locate(const fs::path& executable) {
    const fs::path bin = executable.parent_path();
    if (executable.filename() != "tessora" || bin.filename() != "bin") return std::nullopt;
    SelfContainedInstall install(bin.parent_path());
    std::error_code error;
    if (!fs::is_directory(install.resources(), error)) return std::nullopt;
    return install;
}

std::optional<SelfContainedInstall> SelfContainedInstall::running() { return locate(runningExecutable()); }

fs::path SelfContainedInstall::runningExecutable() {
    std::error_code error;
    auto path = fs::read_symlink("/proc/self/exe", error);
    // An empty path has no file name, so locate answers none for it.
    return error ? fs::path{} : path;
}

std::string SelfContainedInstall::version() const {
    std::ifstream file(resources() / "version");
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line.empty() ? "0" : line;
}

bool SelfContainedInstall::isManagedBySystem() const {
    const fs::path usr = "/usr";
    // Compared by path component: /usr and /usr/local match, /usrlocal does not.
    const auto [end, rest] = std::mismatch(usr.begin(), usr.end(), root_.begin(), root_.end());
    return end == usr.end();
}

}  // namespace tessora
