#pragma once

#include <cstdint>
#include <optional>
#include <set>

namespace tessora {

// The modifier keys of a keyboard as the user holds them: which are down, whether Caps
// Lock is on, and the event flags that makes. Left and right keys of a modifier count
// apart, so letting go of one while the other is held keeps the flag.
class ModifierKeys {
public:
    // The flag a modifier key sets, or none for any other key.
    static std::optional<std::uint64_t> flagOf(std::uint16_t keyCode);

    // False, changing nothing, for a key that is not a modifier. Caps Lock toggles when
    // pressed and its release changes nothing.
    bool press(std::uint16_t keyCode);
    bool release(std::uint16_t keyCode);
    std::uint64_t flags() const;

private:
    std::set<std::uint16_t> held_;
    bool capsLock_ = false;
};

}  // namespace tessora
