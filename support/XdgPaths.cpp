/*
 * Works out each path from environment variables, with fallbacks under the home directory. The
 * base directories share one helper, and the application's own paths are appended to its results.
 * Nothing here creates a directory, and only resources() looks at the disk for one.
 */
#include "support/XdgPaths.h"

#include "support/SelfContainedInstall.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace tessora {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> environment(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so HOME="" goes on to the password database instead of
    // giving an empty path.
    if (!value || *value == '\0') return std::nullopt;
    return fs::path(value);
}

// The base directory rules say a relative value is invalid and is to be ignored.
fs::path xdgDirectory(const char* name, const fs::path& fallbackUnderHome) {
    if (auto value = environment(name); value && value->is_absolute()) return *value;
    return XdgPaths::home() / fallbackUnderHome;
}

}  // namespace

fs::path XdgPaths::home() {
    if (auto value = environment("HOME")) return *value;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::path("/");
}

fs::path XdgPaths::configHome() { return xdgDirectory("XDG_CONFIG_HOME", ".config"); }

fs::path XdgPaths::dataHome() { return xdgDirectory("XDG_DATA_HOME", fs::path(".local") / "share"); }

fs::path XdgPaths::cacheHome() { return xdgDirectory("XDG_CACHE_HOME", ".cache"); }

fs::path XdgPaths::applicationData() { return dataHome() / "Tessora"; }

fs::path XdgPaths::preferencesFile() { return configHome() / "com.tessora.app.json"; }

fs::path XdgPaths::resources() {
    // Unlike the XDG variables, this one is taken as it is, even when relative.
    if (auto value = environment("TESSORA_RESOURCES")) return *value;
    if (const auto install = SelfContainedInstall::running()) return install->resources();
    std::error_code error;
    // The error_code overload keeps a failed lookup from throwing; it counts as no directory.
    if (fs::is_directory(TESSORA_SOURCE_RESOURCES, error)) return TESSORA_SOURCE_RESOURCES;
    return TESSORA_INSTALL_RESOURCES;
}

}  // namespace tessora
