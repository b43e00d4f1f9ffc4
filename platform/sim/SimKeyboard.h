#pragma once

#include "platform/xkb/ModifierKeys.h"
#include "platform/xkb/XkbLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

class SimInputSources;

// The user's keyboard: the modifier keys held, and what a key types in the desktop's current
// layout.
class SimKeyboard {
public:
    explicit SimKeyboard(const SimInputSources& sources) : sources_(sources) {}

    ModifierKeys& modifiers() { return modifiers_; }
    std::uint64_t flags() const { return modifiers_.flags(); }

    // What the key types with these flags in the current layout; empty for a key that
    // types nothing.
    std::string text(std::uint16_t keyCode, std::uint64_t flags) const;
    // The stroke typing the character in the current layout, else in the first other
    // enabled layout that has one.
    std::optional<KeyStroke> strokeFor(std::string_view character) const;

private:
    const XkbLayout* currentLayout() const;

    const SimInputSources& sources_;
    ModifierKeys modifiers_;
};

}  // namespace tessora
