#pragma once

#include "platform/x11/X11Display.h"
#include "support/MainQueue.h"

#include <cstdint>
#include <memory>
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
        std::uint64_t use = 0;  // which typing the mapping belongs to, for its later reset
    };

    void findSpares();
    void map(KeyCode keycode, KeySym keysym);

    X11Display& display_;
    MainQueue& queue_;
    std::vector<Spare> spares_;
    std::size_t next_ = 0;
    std::uint64_t uses_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // resets due after this is gone do nothing
};

}  // namespace tessora
