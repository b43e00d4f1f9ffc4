/*
 * Stamps key events in nanoseconds from the program's clock, and asks the router about each posted
 * one before the editor types it.
 */
#include "platform/fcitx5/Fcitx5EventPoster.h"

#include "platform/fcitx5/Fcitx5EventRouter.h"
#include "platform/fcitx5/Fcitx5TextEditor.h"
#include "support/Clock.h"

namespace tessora {

std::optional<KeyboardEvent> Fcitx5EventPoster::createKeyEvent(std::uint16_t keyCode, bool keyDown) {
    KeyboardEvent event;
    event.type = keyDown ? EventType::keyDown : EventType::keyUp;
    event.keyCode = keyCode;
    event.timestamp = static_cast<std::uint64_t>(clock_.now() * 1e9);
    return event;
}

void Fcitx5EventPoster::post(const KeyboardEvent& event) {
    // A fence gets false here, so it is never typed.
    if (router_.passBack(event)) editor_.typeHeldKey(event);
}

}  // namespace tessora
