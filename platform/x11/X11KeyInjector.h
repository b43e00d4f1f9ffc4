#pragma once

#include "platform/x11/X11Display.h"
#include "platform/x11/X11InputSources.h"
#include "platform/x11/X11SameKeySpacing.h"
#include "platform/x11/X11SpareKeys.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace tessora {

// Types into the focused window through XTest. The user's own keys go as they came; the
// program's keys go with exactly the modifiers they ask for, so whatever the user holds
// meanwhile is let go around them and pressed again after.
class X11KeyInjector {
public:
    X11KeyInjector(X11Display& display, X11InputSources& sources, MainQueue& queue);

    // A key of the user's by its X keycode, as it came.
    void passThrough(unsigned int keycode, bool press);
    // A key of the user's typed again by the program, after its turn was held back or
    // taken: Alt let go with nothing pressed since is kept from opening a menu.
    void replay(unsigned int keycode, bool press);
    // A key pressed or released with exactly these modifier flags (Shift, Control, Alt,
    // Super).
    void press(unsigned int keycode, std::uint64_t flags, bool down);
    // Types one character, pressed and released: by the key and level that type it in the
    // current layout, else in another (its group locked for the moment), else by a spare
    // key mapped to it. False when none can.
    bool type(std::string_view character);

private:
    struct Stroke {
        unsigned int keycode = 0;
        int group = 0;
        std::vector<unsigned int> modifiers;  // Shift, the third-level key
    };

    // The keyboard's locks as the server has them now. The group the program last heard
    // of lags behind the server's while a character of another group is typed, so it is
    // not the one to put back.
    struct Locks {
        int group = 0;
        bool capsLock = false;
    };

    Locks serverLocks() const;
    std::optional<Stroke> strokeFor(std::string_view character, int current) const;
    std::optional<Stroke> strokeIn(int group, std::string_view character) const;
    // Holds exactly these modifier keys for the call: the user's others are let go.
    void withModifiers(const std::vector<unsigned int>& modifiers, const std::function<void()>& action);
    void typeStroke(const Stroke& stroke, const Locks& locks);
    void setCapsLock(bool on);
    void fake(unsigned int keycode, bool press);
    void trackUser(unsigned int keycode, bool press);
    // Lets go of a key for the program. Some applications open their menu bar when Alt is
    // let go with nothing pressed since; a tap of Control before keeps them from it.
    void letGo(unsigned int keycode);

    X11Display& display_;
    X11InputSources& sources_;
    X11SpareKeys spares_;
    X11SameKeySpacing spacing_;
    std::set<unsigned int> userDown_;  // the user's keys down on the server
    unsigned int levelThree_ = 0;      // the key that chooses the third level; 0 without one
    unsigned int lastPressed_ = 0;     // the last key event sent, when it was a press
};

}  // namespace tessora
