#pragma once

#include "platform/KeyboardEvent.h"
#include "platform/sim/SimClipboardKeys.h"
#include "platform/sim/SimEditingKeys.h"

#include <string_view>

namespace tessora {

class Clipboard;
class SimTextField;

// What a shell's line in a terminal emulator does with an event that reached the
// terminal: readline's keys (Ctrl+A and Ctrl+E to the ends, Ctrl+W, Ctrl+U and Alt+BackSpace
// erase, Ctrl+H as BackSpace, Alt+B and Alt+F word moves), typed text, the editing keys,
// and, in terminals that have them, Ctrl+Shift+C and Ctrl+Shift+V for the clipboard.
// Ctrl+C is the shell's interrupt, never a copy.
class SimTerminalKeyBindings {
public:
    explicit SimTerminalKeyBindings(Clipboard& clipboard) : clipboardKeys_(clipboard) {}

    // The terminal is known by its application id.
    void apply(const KeyboardEvent& event, SimTextField& field, std::string_view terminal) const;

private:
    void applyControl(const KeyboardEvent& event, SimTextField& field) const;
    void applyControlShift(const KeyboardEvent& event, SimTextField& field) const;
    void applyAlt(const KeyboardEvent& event, SimTextField& field) const;

    SimClipboardKeys clipboardKeys_;
    SimEditingKeys editingKeys_{false};
};

}  // namespace tessora
