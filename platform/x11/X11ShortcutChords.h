#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessora {

// How the program's Command shortcuts reach X applications. Control is the shortcut
// modifier there: Command+C, V, A and X arrive as Control+C, V, A and X. In a terminal
// Control+C would interrupt the program running in it, so terminals get only copy and
// paste, as Control+Shift+C and Control+Shift+V, and only those whose copy and paste take
// these chords; in the others (xterm, urxvt, st) nothing is sent and the conversion that
// wanted the clipboard finds nothing copied.
class X11ShortcutChords {
public:
    // The flags a posted key is typed with in an application of this window class; none
    // when it must not reach it at all.
    static std::optional<std::uint64_t> flagsFor(std::uint16_t keyCode, std::uint64_t flags, std::string_view windowClass);
};

}  // namespace tessora
