#pragma once

#include <cstdint>
#include <optional>

namespace tessora {

// The one table between the project's key codes and XKB keycodes (evdev code + 8) of a
// standard keyboard. Keys without a counterpart map to none.
class XkbKeyCodes {
public:
    static std::optional<std::uint32_t> toXkb(std::uint16_t keyCode);
    static std::optional<std::uint16_t> fromXkb(std::uint32_t xkbKeyCode);
};

}  // namespace tessora
