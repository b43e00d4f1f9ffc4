#pragma once

#include <fcitx-utils/key.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessora {

// Between the framework's keys (key symbol, modifier states, XKB keycode) and the
// program's key codes and event flags.
class Fcitx5KeyMapping {
public:
    // EventFlag bits of the framework's modifier states: Alt, Super and Shift as named,
    // the fifth modifier (where XKB keeps AltGr) the third level.
    static std::uint64_t flagsOf(fcitx::KeyStates states);
    static fcitx::KeyStates statesOf(std::uint64_t flags);
    // The flag a modifier or lock key's symbol stands for, as the user's keymap made it
    // (Caps Lock as Control under ctrl:nocaps), or none for any other key.
    static std::optional<std::uint64_t> modifierFlagOf(fcitx::KeySym sym);
    // The flags once the key has gone down or up: the framework gives those held before it.
    static std::uint64_t flagsAfter(const fcitx::Key& key, bool isRelease);
    // The framework's key for a key of the program's: the symbol of a key that types no
    // text by its name, of one that does by the text it types (with no modifiers); none
    // when the keyboard has no such key.
    static std::optional<fcitx::Key> keyOf(std::uint16_t keyCode, std::uint64_t flags, std::string_view text);
};

}  // namespace tessora
