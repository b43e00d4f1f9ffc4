#pragma once

#include <cstdint>
#include <optional>

namespace tessora {

// The modifier keys of a standard keyboard and the flag each stands for when the keymap
// leaves it as it is; what a key does under the user's keymap is XkbKeyboardState's.
class ModifierKeys {
public:
    // The flag a modifier key sets, or none for any other key.
    static std::optional<std::uint64_t> flagOf(std::uint16_t keyCode);
};

}  // namespace tessora
