/*
 * Finds the modifier flag of a key by a linear search of a fixed table, in which the left and
 * right keys of a pair share one flag.
 */
#include "platform/xkb/ModifierKeys.h"

#include "platform/KeyCodes.h"

#include <array>
#include <utility>

namespace tessora {

namespace {

// Right Alt gives alt here, never altGr, since the table doesn't look at the keymap.
constexpr std::array<std::pair<std::uint16_t, std::uint64_t>, 10> modifierKeys{{
    {KeyCode::leftShift, EventFlag::shift},
    {KeyCode::rightShift, EventFlag::shift},
    {KeyCode::leftControl, EventFlag::control},
    {KeyCode::rightControl, EventFlag::control},
    {KeyCode::leftAlt, EventFlag::alt},
    {KeyCode::rightAlt, EventFlag::alt},
    {KeyCode::leftSuper, EventFlag::super},
    {KeyCode::rightSuper, EventFlag::super},
    {KeyCode::capsLock, EventFlag::capsLock},
    {KeyCode::function, EventFlag::function},
}};

}  // namespace

std::optional<std::uint64_t> ModifierKeys::flagOf(std::uint16_t keyCode) {
    for (const auto& [key, flag] : modifierKeys) {
        if (key == keyCode) return flag;
    }
    return std::nullopt;
}

}  // namespace tessora
