#include "platform/xdg/XdgAutostartEntry.h"

#include "support/AtomicFile.h"

#include <fmt/format.h>

#include <sstream>

namespace tessora {

namespace {

// A line "Hidden=true" in the entry's main group, as the desktop writes it.
bool isHidden(const std::string& entry) {
    std::istringstream lines(entry);
    bool inMainGroup = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') inMainGroup = line == "[Desktop Entry]";
        if (inMainGroup && line == "Hidden=true") return true;
    }
    return false;
}

// The Exec key's quoting: a path with spaces or specials goes in double quotes, with
// backslash before the characters that need it there.
std::string quoted(const std::string& path) {
    std::string result = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') result += '\\';
        result += c;
    }
    return result + "\"";
}

}  // namespace

bool XdgAutostartEntry::isEnabled() const {
    const auto entry = AtomicFile::read(file_);
    return entry && !isHidden(*entry);
}

std::string XdgAutostartEntry::contents() const {
    if (auto installed = AtomicFile::read(applicationEntry_)) return std::move(*installed);
    return fmt::format(
        "[Desktop Entry]\nType=Application\nName=Tessora\nComment=Fixes words typed in the wrong keyboard layout\n"
        "Exec={}\nTerminal=false\nX-GNOME-Autostart-enabled=true\n",
        quoted(executable_.string()));
}

bool XdgAutostartEntry::enable(std::string& error) {
    if (AtomicFile::write(file_, contents())) return true;
    error = fmt::format("could not write the autostart entry {}", file_.string());
    return false;
}

bool XdgAutostartEntry::disable(std::string& error) {
    std::error_code failure;
    std::filesystem::remove(file_, failure);
    if (!failure) return true;
    error = fmt::format("could not remove the autostart entry {}: {}", file_.string(), failure.message());
    return false;
}

}  // namespace tessora
