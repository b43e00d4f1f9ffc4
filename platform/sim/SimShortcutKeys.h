#pragma once

#include <cstdint>

#include <linux/input-event-codes.h>

namespace tessora {

// The letter keys the simulated applications' shortcuts use. Shortcuts go by key
// position, so Ctrl+C copies whatever the current layout types there.
namespace SimShortcutKey {
inline constexpr std::uint16_t a = KEY_A;
inline constexpr std::uint16_t b = KEY_B;
inline constexpr std::uint16_t c = KEY_C;
inline constexpr std::uint16_t e = KEY_E;
inline constexpr std::uint16_t f = KEY_F;
inline constexpr std::uint16_t h = KEY_H;
inline constexpr std::uint16_t u = KEY_U;
inline constexpr std::uint16_t v = KEY_V;
inline constexpr std::uint16_t w = KEY_W;
inline constexpr std::uint16_t x = KEY_X;
inline constexpr std::uint16_t z = KEY_Z;
}  // namespace SimShortcutKey

}  // namespace tessora
