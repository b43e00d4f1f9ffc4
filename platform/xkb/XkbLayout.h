#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct xkb_keymap;
struct xkb_state;

namespace tessora {

// A physical key and the modifiers (EventFlag: Shift, the third level) that type a character.
struct KeyStroke {
    std::uint16_t keyCode = 0;
    std::uint64_t flags = 0;
    bool operator==(const KeyStroke&) const = default;
};

// One keyboard layout compiled by libxkbcommon from the system's XKB data. Named as XKB
// names layouts: "us", "ru", or with a variant, "us(intl)".
class XkbLayout {
public:
    // None when XKB has no such layout.
    static std::unique_ptr<XkbLayout> compile(std::string_view name);
    ~XkbLayout();
    XkbLayout(const XkbLayout&) = delete;
    XkbLayout& operator=(const XkbLayout&) = delete;

    const std::string& name() const { return name_; }

    // The text the key types with the modifiers (EventFlag: Shift, Caps Lock, the third
    // level, Num Lock, Control; Alt and Super change nothing). Empty for a dead key or a
    // key that types nothing printable (Return, Escape, arrows); none for a key code the
    // keyboard does not have.
    std::optional<std::string> translate(std::uint16_t keyCode, std::uint64_t flags) const;

    // The first key (in KeyCode::lookupOrder; no modifiers, then Shift, then the third
    // level, then the third level with Shift) that types the character, or none.
    std::optional<KeyStroke> keyFor(std::string_view character) const;

    // The key's symbol at its first level (XKB_KEY_k, XKB_KEY_F1, XKB_KEY_Print), which
    // names the key in shortcuts; none for a key without one.
    std::optional<std::uint32_t> keysym(std::uint16_t keyCode) const;

private:
    // Masks of the XKB modifiers the modifier flags stand for.
    struct ModifierMasks {
        std::uint32_t shift = 0;
        std::uint32_t lock = 0;
        std::uint32_t control = 0;
        std::uint32_t levelThree = 0;
        std::uint32_t numLock = 0;
    };

    XkbLayout(std::string name, xkb_keymap* keymap);
    std::uint32_t xkbMask(std::uint64_t flags) const;
    void indexStrokes();

    std::string name_;
    xkb_keymap* keymap_;
    xkb_state* state_;  // reused by every translation: one thread at a time
    ModifierMasks masks_;
    std::unordered_map<std::string, KeyStroke> strokes_;  // first stroke typing each text
};

}  // namespace tessora
