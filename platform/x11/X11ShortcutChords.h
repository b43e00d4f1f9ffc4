#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessora {

// How copy and paste reach X applications. Control is the shortcut modifier there:
// Control+C and Control+V copy and paste. In a terminal Control+C would interrupt the
// program running in it, so terminals get only copy and paste, as Control+Shift+C and
// Control+Shift+V, and only those whose copy and paste take these chords; the others
// (xterm, urxvt, st) get neither, and what wanted the clipboard finds nothing copied.
// Posted Super shortcuts are typed as their Control ones by the same rule.
class X11ShortcutChords {
public:
    // The modifiers of copy and paste in an application of this window class (with C and
    // V); none when it has no such chords.
    static std::optional<std::uint64_t> clipboardChord(std::string_view windowClass);
    // The flags a posted key is typed with in an application of this window class; none
    // when it must not reach it at all.
    static std::optional<std::uint64_t> flagsFor(std::uint16_t keyCode, std::uint64_t flags, std::string_view windowClass);
};

}  // namespace tessora
