#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace tessora {

// The project's own key-code space: the virtual key codes of an ANSI keyboard as the
// original design numbered them. Backends map their native codes at their edge.
namespace KeyCode {
inline constexpr std::uint16_t a = 0;
inline constexpr std::uint16_t s = 1;
inline constexpr std::uint16_t f = 3;
inline constexpr std::uint16_t c = 8;  // with V, the copy and paste shortcuts' keys
inline constexpr std::uint16_t v = 9;
inline constexpr std::uint16_t e = 14;
inline constexpr std::uint16_t returnKey = 36;
inline constexpr std::uint16_t tab = 48;
inline constexpr std::uint16_t space = 49;
inline constexpr std::uint16_t isoSection = 10;  // the extra key of ISO keyboards
inline constexpr std::uint16_t grave = 50;
inline constexpr std::uint16_t deleteKey = 51;
inline constexpr std::uint16_t escape = 53;
inline constexpr std::uint16_t super = 55;
inline constexpr std::uint16_t shift = 56;
inline constexpr std::uint16_t capsLock = 57;
inline constexpr std::uint16_t alt = 58;
inline constexpr std::uint16_t control = 59;
inline constexpr std::uint16_t rightShift = 60;
inline constexpr std::uint16_t rightAlt = 61;
inline constexpr std::uint16_t rightControl = 62;
inline constexpr std::uint16_t function = 63;
inline constexpr std::uint16_t keypadEnter = 76;
inline constexpr std::uint16_t home = 115;
inline constexpr std::uint16_t pageUp = 116;
inline constexpr std::uint16_t forwardDelete = 117;
inline constexpr std::uint16_t end = 119;
inline constexpr std::uint16_t pageDown = 121;
inline constexpr std::uint16_t left = 123;
inline constexpr std::uint16_t right = 124;
inline constexpr std::uint16_t down = 125;
inline constexpr std::uint16_t up = 126;

inline constexpr std::uint16_t count = 128;

// The order in which keys are asked which character they type, where the first key to
// type a character stands for it: ascending, with the ISO keyboards' extra key last. XKB
// keymaps give that key characters of the main keys (< and > on the US layout), and as
// key 10 it would otherwise shadow them.
inline constexpr std::array<std::uint16_t, count> lookupOrder = [] {
    std::array<std::uint16_t, count> keys{};
    std::iota(keys.begin(), keys.end(), std::uint16_t{0});
    std::rotate(keys.begin() + isoSection, keys.begin() + isoSection + 1, keys.end());
    return keys;
}();
}  // namespace KeyCode

// Event flag bits.
namespace EventFlag {
inline constexpr std::uint64_t capsLock = 0x10000;
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t alt = 0x80000;
inline constexpr std::uint64_t super = 0x100000;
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
inline constexpr std::uint64_t characterLevels = shift | capsLock | altGr;
}  // namespace EventFlag

}  // namespace tessora
