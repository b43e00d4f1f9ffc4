#pragma once

#include <cstdint>
#include <string>

namespace tessora {

// One step of synthetic typing: a key pressed with exactly some modifiers, or a character
// typed whatever the layout.
struct SyntheticStep {
    enum class Kind { press, character };

    Kind kind = Kind::press;
    std::uint16_t keyCode = 0;  // press
    std::uint64_t flags = 0;    // press
    std::string text;           // character: one grapheme

    static SyntheticStep press(std::uint16_t keyCode, std::uint64_t flags) {
        return {Kind::press, keyCode, flags, {}};
    }
    static SyntheticStep character(std::string text) { return {Kind::character, 0, 0, std::move(text)}; }

    bool operator==(const SyntheticStep&) const = default;
};

}  // namespace tessora
