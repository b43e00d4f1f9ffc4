#pragma once

#include "platform/xkb/XkbLayout.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tessora {

class SimInputSources;

// The user's keyboard: which modifier keys are down, whether Caps Lock is on, and what a
// key types in the desktop's current layout.
class SimKeyboard {
public:
    explicit SimKeyboard(const SimInputSources& sources) : sources_(sources) {}

    // The flag a modifier key sets, or none for any other key.
    static std::optional<std::uint64_t> modifierFlag(std::uint16_t keyCode);
    // The flags of a key stroke's shifted modifier state (Shift, Option).
    static std::uint64_t strokeFlags(const KeyStroke& stroke);

    // False, changing nothing, for a key that is not a modifier. Caps Lock toggles when
    // pressed and its release changes nothing.
    bool press(std::uint16_t keyCode);
    bool release(std::uint16_t keyCode);
    std::uint64_t flags() const;

    // What the key types with these flags in the current layout; empty for a key that
    // types nothing.
    std::string text(std::uint16_t keyCode, std::uint64_t flags) const;
    // The stroke typing the character in the current layout, else in the first other
    // enabled layout that has one.
    std::optional<KeyStroke> strokeFor(std::string_view character) const;

private:
    const XkbLayout* currentLayout() const;

    const SimInputSources& sources_;
    std::set<std::uint16_t> heldModifiers_;  // left and right keys of a modifier count apart
    bool capsLock_ = false;
};

}  // namespace tessora
