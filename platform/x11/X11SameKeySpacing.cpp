#include "platform/x11/X11SameKeySpacing.h"

#include <thread>

namespace tessora {

// Once the server has answered, the release has its stamp; a press it takes a tick later
// cannot share it.
void X11SameKeySpacing::beforeFaking(unsigned int keycode, bool press) {
    const auto now = Clock::now();
    if (press && keycode == lastReleased_ && now - releasedAt_ < settled) {
        XSync(display_.xlib(), False);
        std::this_thread::sleep_for(serverTick);
    }
    lastReleased_ = press ? 0 : keycode;
    releasedAt_ = now;
}

}  // namespace tessora
