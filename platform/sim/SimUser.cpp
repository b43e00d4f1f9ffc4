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

namespace {

std::uint64_t switchFlag(const SimKeyboard::Stroke& stroke) { return stroke.layoutSwitch ? EventFlag::layoutSwitch : 0; }

}  // namespace

void SimUser::pressKey(std::uint16_t keyCode, std::uint64_t flags) {
    waitForPace();
    const std::uint64_t held = keyboard_.flags() | flags;
    const SimKeyboard::Stroke down = keyboard_.press(keyCode);
    events_.enqueue(event(EventType::keyDown, keyCode, held | switchFlag(down)));
    keyboard_.release(keyCode);
    act(event(EventType::keyUp, keyCode, held));
}

bool SimUser::typeText(std::string_view text, std::optional<std::string_view> keysLayout) {
    std::vector<Press> presses;
    for (const std::string& character : Unicode::graphemes(text)) {
        const auto press = pressFor(character, keysLayout);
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

// A key pressed with no time let pass since the last one waits the typist's pace; a caller
// that lets time pass between keys sets a pace of its own.
void SimUser::waitForPace() {
    if (lastKeyAt_ && *lastKeyAt_ == time_.now()) time_.advance(typingPace);
    lastKeyAt_ = time_.now();
}

void SimUser::pressModifier(std::uint16_t keyCode) { holdKey(keyCode, true); }

void SimUser::releaseModifier(std::uint16_t keyCode) { holdKey(keyCode, false); }

// What the key is comes from the keymap: Caps Lock may be Control or Escape, Right Alt the
// layout switch. A lock's release tells the system nothing, as it toggled when pressed.
void SimUser::holdKey(std::uint16_t keyCode, bool down) {
    const std::uint64_t before = keyboard_.flags();
    const SimKeyboard::Stroke stroke = down ? keyboard_.press(keyCode) : keyboard_.release(keyCode);
    if (!stroke.modifierKey) {
        act(event(down ? EventType::keyDown : EventType::keyUp, keyCode, before | switchFlag(stroke)));
    } else if (stroke.changed) {
        act(event(EventType::flagsChanged, keyCode, keyboard_.flags() | switchFlag(stroke)));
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

std::optional<SimUser::Press> SimUser::pressFor(std::string_view character,
                                               std::optional<std::string_view> keysLayout) const {
    if (character == "\n") {
        return Press{KeyCode::enter, 0};
    }
    if (character == "\t") {
        return Press{KeyCode::tab, 0};
    }
    const auto stroke = keysLayout ? keyboard_.strokeOn(*keysLayout, character) : keyboard_.strokeFor(character);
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
