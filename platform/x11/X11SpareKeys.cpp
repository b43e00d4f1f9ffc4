/*
 * Types a code point by binding its keysym to an empty keycode, sending a press and release
 * through XTest, and clearing the binding later from the main queue. The first type() looks for
 * the spare keycodes; after that next_ goes round them, so with four spares the fifth character
 * takes the first one again. The binding must come before the fake press, since a key event
 * carries a keycode and no character.
 */
#include "platform/x11/X11SpareKeys.h"

#include <X11/extensions/XTest.h>
#include <xkbcommon/xkbcommon.h>

namespace tessora {

namespace {

constexpr std::size_t spareCount = 4;
constexpr double resetDelay = 0.25;

}  // namespace

X11SpareKeys::X11SpareKeys(X11Display& display, MainQueue& queue) : display_(display), queue_(queue) {}

// From the top of the range, where keymaps leave codes unused.
void X11SpareKeys::findSpares() {
    int low = 0;
    int high = 0;
    XDisplayKeycodes(display_.xlib(), &low, &high);
    int perCode = 0;
    KeySym* keysyms = XGetKeyboardMapping(display_.xlib(), static_cast<KeyCode>(low), high - low + 1, &perCode);
    if (keysyms == nullptr) return;
    for (int code = high; code >= low && spares_.size() < spareCount; --code) {
        // The table holds perCode keysyms for each keycode from low on: with low 8 and perCode 7,
        // code 10 starts at entry 14.
        const KeySym* entry = keysyms + static_cast<std::ptrdiff_t>(code - low) * perCode;
        bool empty = true;
        for (int i = 0; i < perCode; ++i) empty = empty && entry[i] == NoSymbol;
        if (empty) spares_.push_back({static_cast<KeyCode>(code), {}});
    }
    XFree(keysyms);
}

bool X11SpareKeys::type(char32_t codePoint) {
    if (spares_.empty()) findSpares();
    const KeySym keysym = xkb_utf32_to_keysym(codePoint);
    if (spares_.empty() || keysym == NoSymbol) return false;
    Spare& spare = spares_[next_];
    next_ = (next_ + 1) % spares_.size();
    map(spare.keycode, keysym);
    XTestFakeKeyEvent(display_.xlib(), spare.keycode, True, CurrentTime);
    XTestFakeKeyEvent(display_.xlib(), spare.keycode, False, CurrentTime);
    display_.flush();
    // A later character on the same key calls off this reset and brings its own.
    spare.reset = queue_.runAfter(resetDelay, [this, keycode = spare.keycode] { map(keycode, NoSymbol); });
    return true;
}

void X11SpareKeys::map(KeyCode keycode, KeySym keysym) {
    // Both levels get the keysym, so a held Shift does not change the character.
    KeySym levels[2] = {keysym, keysym};
    XChangeKeyboardMapping(display_.xlib(), keycode, 2, levels, 1);
    XSync(display_.xlib(), False);
}

}  // namespace tessora
