#include "platform/x11/X11ShortcutChords.h"

#include "platform/KeyCodes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace tessora {

namespace {

constexpr std::uint16_t keyC = 8;
constexpr std::uint16_t keyV = 9;

// Window classes, compared without case. Terminals that copy and paste with
// Control+Shift+C and Control+Shift+V:
constexpr std::array<std::string_view, 20> clipboardChordTerminals{
    "gnome-terminal", "gnome-terminal-server", "org.gnome.console", "kgx", "org.gnome.ptyxis", "konsole",
    "kitty", "alacritty", "foot", "footclient", "org.wezfurlong.wezterm", "wezterm", "xfce4-terminal",
    "terminator", "tilix", "lxterminal", "mate-terminal", "qterminal", "terminology", "guake"};
// Terminals with no such chords, where Control+Shift+C is Control+C:
constexpr std::array<std::string_view, 5> plainTerminals{"xterm", "urxvt", "rxvt", "st", "st-256color"};

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view windowClass) {
    const std::string lower = lowerCase(windowClass);
    return std::find(list.begin(), list.end(), lower) != list.end();
}

}  // namespace

bool X11ShortcutChords::isTerminal(std::string_view windowClass) {
    return listed(clipboardChordTerminals, windowClass) || listed(plainTerminals, windowClass);
}

std::optional<std::uint64_t> X11ShortcutChords::flagsFor(std::uint16_t keyCode, std::uint64_t flags,
                                                         std::string_view windowClass) {
    if ((flags & EventFlag::command) == 0) return flags;
    const std::uint64_t asControl = (flags & ~EventFlag::command) | EventFlag::control;
    if (!isTerminal(windowClass)) return asControl;
    if (listed(clipboardChordTerminals, windowClass) && (keyCode == keyC || keyCode == keyV)) {
        return asControl | EventFlag::shift;
    }
    return std::nullopt;
}

}  // namespace tessora
