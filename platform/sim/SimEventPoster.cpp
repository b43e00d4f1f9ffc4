#include "platform/sim/SimEventPoster.h"

#include "support/Clock.h"

#include <cmath>

namespace tessora {

std::optional<KeyboardEvent> SimEventPoster::createKeyEvent(std::uint16_t keyCode, bool keyDown) {
    if (creationFails_) {
        return std::nullopt;
    }
    KeyboardEvent event;
    event.type = keyDown ? EventType::keyDown : EventType::keyUp;
    event.keyCode = keyCode;
    event.timestamp = static_cast<std::uint64_t>(std::llround(clock_.now() * 1e9));
    return event;
}

void SimEventPoster::post(const KeyboardEvent& event) { posted_.push_back(event); }

}  // namespace tessora
