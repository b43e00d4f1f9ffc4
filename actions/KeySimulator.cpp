#include "actions/KeySimulator.h"

#include "platform/EventPoster.h"
#include "support/Clock.h"
#include "support/Logger.h"

namespace tessora {

namespace {
constexpr double keyPressHold = 0.010;
}

bool KeySimulator::postKeyPress(std::uint16_t keyCode, std::uint64_t flags) {
    auto down = poster_.createKeyEvent(keyCode, true);
    auto up = poster_.createKeyEvent(keyCode, false);
    if (!down || !up) {
        logger().error("KeySimulator.postKeyPress: failed to create CGEvent for keyCode={}", keyCode);
        return false;
    }
    for (KeyboardEvent* event : {&*down, &*up}) {
        event->flags = flags;
        event->sourceUserData = syntheticMarker;
    }
    poster_.post(*down);
    clock_.sleep(keyPressHold);
    poster_.post(*up);
    return true;
}

}  // namespace tessora
