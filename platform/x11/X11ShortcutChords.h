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
class X11ShortcutChords {
public:
    // The modifiers of copy and paste in an application of this window class (with C and
    // V); none when it has no such chords.
    static std::optional<std::uint64_t> clipboardChord(std::string_view windowClass);
};

}  // namespace tessora
