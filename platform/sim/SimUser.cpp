#include "platform/sim/SimUser.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimApplications.h"
#include "platform/sim/SimEventRouter.h"
#include "platform/sim/SimKeyboard.h"
#include "platform/sim/SimTimestamp.h"
#include "support/Unicode.h"
#include "support/VirtualTime.h"

#include <string>
#include <vector>

namespace tessora {

void SimUser::pressKey(std::uint16_t keyCode, std::uint64_t flags) {
    const std::uint64_t pressed = keyboard_.flags() | flags;
    events_.enqueue(event(EventType::keyDown, keyCode, pressed));
    act(event(EventType::keyUp, keyCode, pressed));
}

bool SimUser::typeText(std::string_view text) {
    std::vector<Press> presses;
    for (const std::string& character : Unicode::graphemes(text)) {
        const auto press = pressFor(character);
        if (!press) {
            return false;
        }
        presses.push_back(*press);
    }
    for (const Press& press : presses) {
        pressKey(press.keyCode, press.flags);
    }
    return true;
}

void SimUser::pressModifier(std::uint16_t keyCode) {
    if (keyboard_.modifiers().press(keyCode)) {
        flagsChanged(keyCode);
    }
}

// Caps Lock is a toggle: letting go of it tells the system nothing.
void SimUser::releaseModifier(std::uint16_t keyCode) {
    if (keyboard_.modifiers().release(keyCode) && keyCode != KeyCode::capsLock) {
        flagsChanged(keyCode);
    }
}

void SimUser::click(std::optional<std::size_t> caret) {
    clickWith(applications_.front().pid, [&applications = applications_, caret](bool dropped) {
        if (!dropped && caret) {
            applications.frontField().setCaret(*caret);
        }
    });
}

// The click lands in the other application's window, which comes forward whatever the
// tap made of the click itself.
bool SimUser::clickApplication(std::string_view id) {
    const SimApplication* clicked = applications_.application(id);
    if (clicked == nullptr) {
        return false;
    }
    clickWith(clicked->pid, [&applications = applications_, target = std::string(id)](bool) {
        applications.bringToFront(target);
    });
    return true;
}

std::optional<SimUser::Press> SimUser::pressFor(std::string_view character) const {
    if (character == "\n") {
        return Press{KeyCode::returnKey, 0};
    }
    if (character == "\t") {
        return Press{KeyCode::tab, 0};
    }
    const auto stroke = keyboard_.strokeFor(character);
    if (!stroke) {
        return std::nullopt;
    }
    return Press{stroke->keyCode, stroke->flags};
}

KeyboardEvent SimUser::event(EventType type, std::uint16_t keyCode, std::uint64_t flags) const {
    KeyboardEvent event;
    event.type = type;
    event.keyCode = keyCode;
    event.flags = flags;
    event.timestamp = eventTimestamp(time_);
    event.targetPid = applications_.front().pid;
    if (type == EventType::keyDown || type == EventType::keyUp) {
        event.text = keyboard_.text(keyCode, flags);
    }
    return event;
}

void SimUser::flagsChanged(std::uint16_t keyCode) { act(event(EventType::flagsChanged, keyCode, keyboard_.flags())); }

void SimUser::clickWith(std::int64_t targetPid, std::function<void(bool dropped)> settled) {
    KeyboardEvent mouseDown = event(EventType::leftMouseDown, 0, keyboard_.flags());
    mouseDown.targetPid = targetPid;
    act(std::move(mouseDown), std::move(settled));
}

void SimUser::act(KeyboardEvent event, std::function<void(bool dropped)> settled) {
    events_.enqueue(std::move(event), std::move(settled));
    time_.runReady();
}

}  // namespace tessora
