#pragma once

#include <X11/Xlib.h>

#include <string>

namespace tessora::test {

// A mapped top-level window of another client, one that can take the focus, found as a
// person finds it: by its class or by its title. None when there is no such window (yet).
Window viewableWindowOfClass(Display* display, const std::string& windowClass);
Window viewableWindowNamed(Display* display, const std::string& title);

}  // namespace tessora::test
