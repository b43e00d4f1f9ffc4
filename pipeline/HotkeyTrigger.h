#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace tessora {

class Clock;
class ShortcutTrigger;

// The user's choice of hotkey: a key with exactly some modifiers, or a tap of a modifier.
struct HotkeyTrigger {
    enum class Kind { customCombo, altTap, doubleAltTap, fnTap };

    Kind kind = Kind::altTap;
    std::uint64_t modifiers = 0;              // customCombo: event-flag bits
    std::optional<std::uint16_t> keyCode{};  // customCombo: none until a key is recorded

    static HotkeyTrigger customCombo(std::uint64_t modifiers, std::optional<std::uint16_t> keyCode) {
        return {Kind::customCombo, modifiers, keyCode};
    }
    static HotkeyTrigger altTap() { return {Kind::altTap}; }
    static HotkeyTrigger doubleAltTap() { return {Kind::doubleAltTap}; }
    static HotkeyTrigger fnTap() { return {Kind::fnTap}; }

    // Only a combination's payload takes part.
    bool operator==(const HotkeyTrigger& other) const {
        if (kind != other.kind) return false;
        return kind != Kind::customCombo || (modifiers == other.modifiers && keyCode == other.keyCode);
    }
};

// A fresh detector for the setting; taps are timed by the clock, which must outlive it.
std::unique_ptr<ShortcutTrigger> makeTrigger(const HotkeyTrigger& trigger, const Clock& clock);

}  // namespace tessora
