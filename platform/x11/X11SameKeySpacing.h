#pragma once

#include "platform/x11/X11Display.h"

#include <chrono>

namespace tessora {

// XTest stamps a key with the server's clock, in milliseconds, as the server takes it, so
// the keys the program types in one burst share their milliseconds. A release and the next
// press of the same key in one millisecond is how clients tell the server's auto-repeat:
// LibreOffice drops such a pair (of a word's backspaces only the first erased, and of "ll"
// one l was typed), and other toolkits report it as a held key. So a key pressed again
// soon after its release waits until the server's clock has moved on.
class X11SameKeySpacing {
public:
    using Clock = std::chrono::steady_clock;
    // Longer than the server clock's step, which may be the kernel's coarse tick.
    static constexpr Clock::duration serverTick = std::chrono::milliseconds(2);
    // A release sent longer ago than this has been stamped, unless the server stalls: a
    // person's doubled letter does not wait.
    static constexpr Clock::duration settled = std::chrono::milliseconds(20);

    explicit X11SameKeySpacing(X11Display& display) : display_(display) {}

    // Before each key event is faked; blocks for the moment when it must.
    void beforeFaking(unsigned int keycode, bool press);

private:
    X11Display& display_;
    unsigned int lastReleased_ = 0;  // the key of the last event faked, when it was a release
    Clock::time_point releasedAt_{};
};

}  // namespace tessora
