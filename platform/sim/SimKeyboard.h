#pragma once

#include "platform/xkb/XkbKeyboardState.h"
#include "platform/xkb/XkbLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

class SimInputSources;

// The user's keyboard as XKB runs it over the desktop's layouts: the keymap's options
// (the layout switch chord, what Caps Lock does), the modifiers held and Caps Lock's
// lock, and what a key types in the desktop's current layout.
class SimKeyboard {
public:
    // What one key did.
    struct Stroke {
        bool modifierKey = false;  // a modifier, lock or group key: a flags-changed event
        bool changed = false;      // it changed the modifiers or the layout
        bool layoutSwitch = false;
    };

    static inline const std::vector<std::string> defaultOptions{"grp:alt_shift_toggle"};

    explicit SimKeyboard(const SimInputSources& sources) : sources_(sources) {}

    // XKB options as setxkbmap takes them; Caps Lock's lock survives the change.
    void setOptions(std::vector<std::string> options);
    void setCapsLock(bool on);

    Stroke press(std::uint16_t keyCode);
    Stroke release(std::uint16_t keyCode);
    // EventFlag bits of the modifiers held and locked now.
    std::uint64_t flags() const;
    bool switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const;

    // What the key types with these flags in the current layout; empty for a key that
    // types nothing.
    std::string text(std::uint16_t keyCode, std::uint64_t flags) const;
    // The stroke typing the character in the current layout, else in the first other
    // enabled layout that has one.
    std::optional<KeyStroke> strokeFor(std::string_view character) const;
    // The stroke typing the character on this enabled layout (XKB name), as its key caps
    // show it.
    std::optional<KeyStroke> strokeOn(std::string_view layoutName, std::string_view character) const;

private:
    const XkbLayout* currentLayout() const;
    std::vector<std::string> layoutNames() const;
    // The keymap of the desktop's layouts now, in step with its current layout.
    XkbKeyboardState* state() const;
    Stroke update(std::uint16_t keyCode, bool down);

    const SimInputSources& sources_;
    std::vector<std::string> options_ = defaultOptions;
    bool capsLock_ = false;
    mutable std::vector<std::string> compiledFor_;
    mutable std::unique_ptr<XkbKeyboardState> state_;
};

}  // namespace tessora
