#pragma once

#include "platform/x11/X11Display.h"
#include "support/MainQueue.h"

#include <vector>

namespace tessora {

// Types characters no layout has, through keycodes the keymap leaves empty: one is mapped
// to the character for the moment it is typed. An application reads the mapping when the
// key event reaches it, which may be later, so a mapping is put back only a while after
// and the next character takes the next spare key.
class X11SpareKeys {
public:
    X11SpareKeys(X11Display& display, MainQueue& queue);

    // False when the keymap has no empty keycode or the character no keysym.
    bool type(char32_t codePoint);

private:
    struct Spare {
        KeyCode keycode;
        ScheduledTask reset;  // of the mapping, once the character has been typed
    };

    void findSpares();
    void map(KeyCode keycode, KeySym keysym);

    X11Display& display_;
    MainQueue& queue_;
    std::vector<Spare> spares_;
    std::size_t next_ = 0;
};

}  // namespace tessora
