#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct xkb_keymap;
struct xkb_state;

namespace tessora {

// The keyboard as XKB runs it: every layout of the keymap with its options (the group
// switch, ctrl:nocaps, caps:escape and the like), the modifiers held, the locks, and the
// layout locked now. Fed each key as it goes down and up, it says what the key did, so
// that what a key means comes from the user's keymap rather than from which key it is.
class XkbKeyboardState {
public:
    struct Change {
        bool modifiers = false;  // the modifier flags changed
        bool layout = false;     // the key switched the layout
    };

    // Layouts as XKB names them, variants folded in ("us", "ru(phonetic)"); options as
    // setxkbmap takes them. None when XKB cannot build that keymap.
    static std::unique_ptr<XkbKeyboardState> compile(const std::vector<std::string>& layouts,
                                                     const std::vector<std::string>& options);
    ~XkbKeyboardState();
    XkbKeyboardState(const XkbKeyboardState&) = delete;
    XkbKeyboardState& operator=(const XkbKeyboardState&) = delete;

    Change press(std::uint16_t keyCode);
    Change release(std::uint16_t keyCode);

    // EventFlag bits: Shift, Control, Alt, Super, the third level,
    // Caps Lock when locked.
    std::uint64_t flags() const;
    std::uint32_t layoutIndex() const;
    // Whether the key's first level is a modifier, a lock or a group switch rather than
    // a key that types or acts.
    bool isModifierKey(std::uint16_t keyCode) const;
    // Whether pressing the key with exactly these modifiers held (EventFlag: Shift,
    // Control, Alt, Super) switches the layout, whatever is held now.
    bool switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const;
    // The locks and the layout as the system has them now: other keyboards and programs
    // change them too.
    void synchronize(bool capsLock, std::uint32_t layout);
    // Presses here the keys held down in another state that hold a modifier while down
    // (Shift, Control, Alt, Super, AltGr; not the locks): a keymap that replaces the
    // previous one while the user holds Shift keeps Shift held.
    void holdModifiersOf(const XkbKeyboardState& previous);

private:
    XkbKeyboardState(xkb_keymap* keymap);
    Change update(std::uint16_t keyCode, bool down);

    xkb_keymap* keymap_;
    xkb_state* state_;
    std::vector<std::uint16_t> down_;  // the keys pressed and not yet released
};

}  // namespace tessora
