#pragma once

#include "platform/x11/X11Display.h"

#include <functional>

namespace tessora {

// Follows the keyboard focus from window to window, and notices another client's
// keyboard grab (a password prompt) starting and ending: the focused window hears of both
// as focus changes in grab mode. The grab of an open popup menu is not one. With a window manager, its active-window
// changes count as focus changes too.
class X11FocusTracker {
public:
    struct Observer {
        std::function<void(Window focus)> focusChanged;
        std::function<void(bool grabbed)> grabChanged;
    };

    X11FocusTracker(X11Display& display, Observer observer);
    ~X11FocusTracker();
    X11FocusTracker(const X11FocusTracker&) = delete;
    X11FocusTracker& operator=(const X11FocusTracker&) = delete;

    Window focus() const { return focus_; }

private:
    void handle(const XEvent& event);
    void follow();
    bool popupMenuOnTop() const;
    void setGrabbed(bool grabbed);

    X11Display& display_;
    Observer observer_;
    X11Display::HandlerId handler_;
    Window focus_ = None;
    bool grabbed_ = false;
};

}  // namespace tessora
