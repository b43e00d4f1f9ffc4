#pragma once

#include "platform/Workspace.h"
#include "platform/x11/X11Display.h"

#include <optional>
#include <string>
#include <vector>

namespace tessora {

// What the server tells about application windows: the window that carries an
// application's class (the focus often sits in a child of it), the class itself, the
// process behind it, and the application windows of the screen. A window may close while
// it is being asked about; then the answers are empty.
class X11Windows {
public:
    explicit X11Windows(X11Display& display) : display_(display) {}

    // The window itself or its nearest ancestor that has WM_CLASS; none for the root.
    std::optional<Window> clientWindow(Window window) const;
    // The application a client window belongs to: its WM_CLASS class as id and name, and
    // the pid of the client that made it (XRes, else _NET_WM_PID, else 0).
    std::optional<RunningApplication> application(Window client) const;
    // Client windows front to back: the window manager's stacking list, or without one the
    // root's mapped children that have a class.
    std::vector<Window> clientsFrontToBack() const;
    // The class part of a window's WM_CLASS.
    std::optional<std::string> windowClass(Window window) const;

private:
    std::int64_t pidOf(Window window) const;
    std::vector<unsigned long> cardinals(Window window, const char* property, Atom type) const;

    X11Display& display_;
};

}  // namespace tessora
