#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace tessora {

// The terminal emulators, known by desktop id or window class, compared without case. A
// terminal runs programs that read keys their own way: Control+C interrupts one, and a
// password prompt in it takes the keys without engaging secure input.
class TerminalApplications {
public:
    static bool isTerminal(std::string_view id) { return listed(controlShiftClipboard, id) || listed(plain, id); }
    // Copies and pastes with Control+Shift+C and Control+Shift+V.
    static bool copiesWithControlShift(std::string_view id) { return listed(controlShiftClipboard, id); }

private:
    static constexpr std::array<std::string_view, 25> controlShiftClipboard{
        "gnome-terminal", "gnome-terminal-server", "org.gnome.terminal", "org.gnome.console", "kgx",
        "org.gnome.ptyxis", "konsole", "org.kde.konsole", "kitty", "alacritty", "foot", "footclient",
        "org.wezfurlong.wezterm", "wezterm", "com.mitchellh.ghostty", "xfce4-terminal", "terminator", "tilix",
        "com.gexperts.tilix", "lxterminal", "mate-terminal", "qterminal", "terminology", "guake", "ghostty"};
    // Without such chords: Control+Shift+C is Control+C there.
    static constexpr std::array<std::string_view, 5> plain{"xterm", "urxvt", "rxvt", "st", "st-256color"};

    template <std::size_t N>
    static bool listed(const std::array<std::string_view, N>& list, std::string_view id) {
        std::string lower(id);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        return std::find(list.begin(), list.end(), lower) != list.end();
    }
};

}  // namespace tessora
