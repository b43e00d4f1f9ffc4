#pragma once

#include <cstdint>

namespace tessora {

// Presses one key with exactly some modifiers, as the user would: how the program plays
// the system's own shortcuts.
class KeyPressPoster {
public:
    virtual ~KeyPressPoster() = default;
    // Blocking: key-down, then key-up. False when the events could not be created.
    virtual bool postKeyPress(std::uint16_t keyCode, std::uint64_t flags) = 0;
};

}  // namespace tessora
