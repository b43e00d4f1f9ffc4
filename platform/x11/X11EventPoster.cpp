/*
 * Builds key events for posting, stamped in steady-clock nanoseconds like the router's own
 * readings and aimed at the front application, or at pid 0 when there is none. Flags and text keep
 * their defaults.
 */
#include "platform/x11/X11EventPoster.h"

#include <chrono>

namespace tessora {

std::optional<KeyboardEvent> X11EventPoster::createKeyEvent(std::uint16_t keyCode, bool keyDown) {
    KeyboardEvent event;
    event.type = keyDown ? EventType::keyDown : EventType::keyUp;
    event.keyCode = keyCode;
    event.timestamp = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                     std::chrono::steady_clock::now().time_since_epoch())
                                                     .count());
    const auto front = workspace_.frontApplication();
    event.targetPid = front ? front->pid : 0;
    return event;
}

}  // namespace tessora
