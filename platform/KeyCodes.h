#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace tessora {

// Keys by their Linux (evdev) codes, as the kernel, libxkbcommon and fcitx5 number them
// (linux/input-event-codes.h); an X or XKB keycode is the same number plus 8.
namespace KeyCode {
inline constexpr std::uint16_t escape = 1;
inline constexpr std::uint16_t backspace = 14;
inline constexpr std::uint16_t tab = 15;
inline constexpr std::uint16_t e = 18;
inline constexpr std::uint16_t enter = 28;
inline constexpr std::uint16_t leftControl = 29;
inline constexpr std::uint16_t a = 30;
inline constexpr std::uint16_t s = 31;
inline constexpr std::uint16_t f = 33;
inline constexpr std::uint16_t grave = 41;
inline constexpr std::uint16_t leftShift = 42;
inline constexpr std::uint16_t c = 46;  // with V, the copy and paste shortcuts' keys
inline constexpr std::uint16_t v = 47;
inline constexpr std::uint16_t rightShift = 54;
inline constexpr std::uint16_t leftAlt = 56;
inline constexpr std::uint16_t space = 57;
inline constexpr std::uint16_t capsLock = 58;
inline constexpr std::uint16_t key102nd = 86;  // the extra key of ISO keyboards, beside left Shift
inline constexpr std::uint16_t keypadEnter = 96;
inline constexpr std::uint16_t rightControl = 97;
inline constexpr std::uint16_t rightAlt = 100;
inline constexpr std::uint16_t home = 102;
inline constexpr std::uint16_t up = 103;
inline constexpr std::uint16_t pageUp = 104;
inline constexpr std::uint16_t left = 105;
inline constexpr std::uint16_t right = 106;
inline constexpr std::uint16_t end = 107;
inline constexpr std::uint16_t down = 108;
inline constexpr std::uint16_t pageDown = 109;
inline constexpr std::uint16_t forwardDelete = 111;
inline constexpr std::uint16_t leftSuper = 125;
inline constexpr std::uint16_t rightSuper = 126;
// Fn: keyboards handle it themselves, and it reaches no X keycode.
inline constexpr std::uint16_t function = 464;

// The keys an X program can be told of: an X keycode is one byte, and the first eight
// are not keys.
inline constexpr std::uint16_t count = 248;

// The order in which keys are asked which character they type, where the first key to
// type a character stands for it: ascending, with the ISO keyboards' extra key last. XKB
// keymaps give that key characters of the main keys (< and > on the US layout), and in
// its place it would shadow the keys after it.
inline constexpr std::array<std::uint16_t, count> lookupOrder = [] {
    std::array<std::uint16_t, count> keys{};
    std::iota(keys.begin(), keys.end(), std::uint16_t{0});
    std::rotate(keys.begin() + key102nd, keys.begin() + key102nd + 1, keys.end());
    return keys;
}();
}  // namespace KeyCode

// Event flag bits: what is held or locked as a key goes down. The numbers are the
// program's own and are never stored.
namespace EventFlag {
inline constexpr std::uint64_t capsLock = 0x10000;
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t alt = 0x80000;
inline constexpr std::uint64_t super = 0x100000;
// Num Lock, where the backend's keyboard state knows it: the keypad types digits.
inline constexpr std::uint64_t numLock = 0x200000;
// Fn is no modifier on Linux: keyboards handle it themselves. Only the simulated desktop
// presses it, for the Fn tap the hotkey still offers.
inline constexpr std::uint64_t function = 0x800000;
// AltGr (ISO_Level3_Shift): the third level of a key, text like Shift's second. Alt is
// a shortcut modifier, as on every Linux desktop.
inline constexpr std::uint64_t altGr = 0x1000000;
// The key, with what is held, is the keymap's own layout switch (a grp: option).
inline constexpr std::uint64_t layoutSwitch = 0x2000000;
inline constexpr std::uint64_t modifiers = shift | control | alt | super;
// The modifiers that make a key a shortcut rather than text.
inline constexpr std::uint64_t shortcuts = control | alt | super;
// The modifiers that choose which character a key types; Control, Alt and Super make
// shortcuts instead.
inline constexpr std::uint64_t characterLevels = shift | capsLock | altGr | numLock;
}  // namespace EventFlag

}  // namespace tessora
