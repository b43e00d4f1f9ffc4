#pragma once

#include <X11/Xlib.h>

namespace tessora {

// Catches the X errors of the requests made during its life, instead of Xlib's default
// handler ending the process: a window that closes while we look at it is an ordinary
// answer here. Traps nest; the innermost one collects.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to answer everything sent so far; true when none of it failed.
    bool succeeded();
    // The error code of the first failure, 0 when none.
    int errorCode() const { return errorCode_; }

    // Installed once for the process: errors outside any trap are logged and ignored.
    static void installDefaultHandler();

private:
    static int handle(Display* display, XErrorEvent* error);

    Display* display_;
    X11ErrorTrap* outer_;
    int errorCode_ = 0;
};

}  // namespace tessora
