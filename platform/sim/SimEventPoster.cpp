/*
 * Makes key events and hands posted ones to the router, if there is one. An event from
 * createKeyEvent() is neither recorded nor queued until it is passed to post().
 */
#include "platform/sim/SimEventPoster.h"

#include "platform/sim/SimApplications.h"
#include "platform/sim/SimEventRouter.h"
#include "platform/sim/SimTimestamp.h"

namespace tessora {

std::optional<KeyboardEvent> SimEventPoster::createKeyEvent(std::uint16_t keyCode, bool keyDown) {
    if (creationFails_) {
        return std::nullopt;
    }
    KeyboardEvent event;
    event.type = keyDown ? EventType::keyDown : EventType::keyUp;
    event.keyCode = keyCode;
    event.timestamp = eventTimestamp(clock_);
    if (applications_ != nullptr) {
        event.targetPid = applications_->front().pid;
    }
    return event;
}

void SimEventPoster::post(const KeyboardEvent& event) {
    // Recorded first, because enqueue() may deliver the event to the application before it
    // returns.
    posted_.push_back(event);
    if (router_ != nullptr) {
        router_->enqueue(event);
    }
}

}  // namespace tessora
