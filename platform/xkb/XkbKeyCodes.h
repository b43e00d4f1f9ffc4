#pragma once

#include <cstdint>
#include <optional>

namespace tessora {

// XKB and X number keys as the kernel does, shifted past the eight codes X reserves.
class XkbKeyCodes {
public:
    static constexpr std::uint32_t toXkb(std::uint16_t keyCode) { return keyCode + offset; }
    // None for the reserved codes, which name no key.
    static constexpr std::optional<std::uint16_t> fromXkb(std::uint32_t xkbKeyCode) {
        if (xkbKeyCode < offset || xkbKeyCode - offset > UINT16_MAX) return std::nullopt;
        return static_cast<std::uint16_t>(xkbKeyCode - offset);
    }

private:
    static constexpr std::uint32_t offset = 8;
};

}  // namespace tessora
