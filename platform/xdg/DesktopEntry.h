#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessora {

// An installed application's desktop entry, as far as excluding the application goes.
struct DesktopEntry {
    // What the program knows the application's windows by on X11: their WM_CLASS class,
    // which the entry names in StartupWMClass; without that key the file's base name,
    // which desktops match against the class the same way.
    std::string id;
    std::string name;  // empty when the entry has none

    // Only the [Desktop Entry] group counts. None when the file cannot be read or has no
    // such group.
    static std::optional<DesktopEntry> read(const std::filesystem::path& file);

    // Where to start looking for installed entries: the first "applications" folder that
    // exists under $XDG_DATA_HOME, then under each of $XDG_DATA_DIRS; else
    // /usr/share/applications.
    static std::filesystem::path installedEntriesFolder();
};

}  // namespace tessora
