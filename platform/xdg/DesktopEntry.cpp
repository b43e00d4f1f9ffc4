/*
 * Turns a .desktop file into the window class and name it stands for, and picks the folder where a
 * search for such files starts. Reading goes in two steps: one pass over the text gathers the main
 * group into a map, then the id and name are looked up there. A missing StartupWMClass or Name
 * still gives an entry, while an unreadable file or a missing main group gives none. The folder
 * search is separate and takes its candidates from the environment in order of precedence.
 */
#include "platform/xdg/DesktopEntry.h"

#include "support/AtomicFile.h"
#include "support/XdgPaths.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace tessora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view mainGroup = "[Desktop Entry]";
constexpr std::string_view extension = ".desktop";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The escapes string values may hold: \s \n \t \r \\.
std::string unescaped(std::string_view value) {
    static const std::map<char, char> escapes{{'s', ' '}, {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'\\', '\\'}};
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // An unknown escape or a backslash at the very end matches nothing and is kept as written.
        // A matched pair is consumed whole, so two backslashes before an n give one backslash and
        // a plain n, not a newline.
        const auto escape = i + 1 < value.size() && value[i] == '\\' ? escapes.find(value[i + 1]) : escapes.end();
        if (escape == escapes.end()) {
            result += value[i];
        } else {
            result += escape->second;
            ++i;
        }
    }
    return result;
}

// The keys of the main group, each with its first value; none without that group.
std::optional<std::map<std::string, std::string>> mainGroupKeys(const std::string& contents) {
    std::istringstream lines(contents);
    std::optional<std::map<std::string, std::string>> keys;
    bool inMainGroup = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inMainGroup = line == mainGroup;
            // A repeated main group adds to the same map. keys is filled before inMainGroup can
            // let a line reach the try_emplace below, which relies on that.
            if (inMainGroup && !keys) keys.emplace();
            continue;
        }
        const auto equals = line.find('=');
        if (!inMainGroup || equals == std::string::npos) continue;
        const std::string_view view(line);
        // Trimming comes before unescaping, so a space written as \s at either end of the value
        // survives. Translated keys such as Name[ru] are stored under their full text and never
        // stand in for Name.
        keys->try_emplace(std::string(trimmed(view.substr(0, equals))), unescaped(trimmed(view.substr(equals + 1))));
    }
    return keys;
}

std::string fileBaseName(const fs::path& file) {
    return file.extension() == extension ? file.stem().string() : file.filename().string();
}

std::vector<fs::path> dataDirectories() {
    const char* value = std::getenv("XDG_DATA_DIRS");
    // A variable that is set but empty counts as unset and gets the default list.
    std::istringstream list(value && *value ? value : "/usr/local/share:/usr/share");
    std::vector<fs::path> directories;
    for (std::string entry; std::getline(list, entry, ':');) {
        // The base directory rules ask for relative entries to be ignored.
        if (fs::path(entry).is_absolute()) directories.emplace_back(entry);
    }
    return directories;
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::read(const fs::path& file) {
    const auto contents = AtomicFile::read(file);
    if (!contents) return std::nullopt;
    const auto keys = mainGroupKeys(*contents);
    if (!keys) return std::nullopt;
    const auto wmClass = keys->find("StartupWMClass");
    const auto name = keys->find("Name");
    return DesktopEntry{
        .id = wmClass != keys->end() && !wmClass->second.empty() ? wmClass->second : fileBaseName(file),
        .name = name != keys->end() ? name->second : std::string{},
    };
}

fs::path DesktopEntry::installedEntriesFolder() {
    std::vector<fs::path> candidates{XdgPaths::dataHome() / "applications"};
    for (const fs::path& directory : dataDirectories()) candidates.push_back(directory / "applications");
    for (const fs::path& candidate : candidates) {
        // With an error code is_directory does not throw: a folder that cannot be examined counts
        // as absent and the next one is tried.
        std::error_code error;
        if (fs::is_directory(candidate, error)) return candidate;
    }
    return "/usr/share/applications";
}

}  // namespace tessora
