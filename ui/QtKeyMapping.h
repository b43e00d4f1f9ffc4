#pragma once

#include <Qt>

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace tessora {

// Qt's key events in the project's terms. Under X11 a key event's native scan code is the
// key's XKB keycode, which names the physical key whichever layout is active; the key value
// Qt derives from the active layout is only the fallback for events without one.
class QtKeyMapping {
public:
    // The pressed key's Linux code, or none for a key the program has no code for.
    static std::optional<std::uint16_t> keyCode(const QKeyEvent& event);
    // Shift, Control, Alt and Meta as Super, as event flags; Qt's other
    // modifiers (keypad, group switch) have no counterpart.
    static std::uint64_t modifierFlags(Qt::KeyboardModifiers modifiers);
    // The modifier and lock keys, which press no key of a combination by themselves.
    static bool isModifierKey(int qtKey);
};

}  // namespace tessora
