#include "platform/sim/SimKeyBindings.h"

#include "platform/KeyCodes.h"
#include "platform/Clipboard.h"
#include "platform/sim/SimTextField.h"

#include <linux/input-event-codes.h>

namespace tessora {

namespace {

// Shortcuts go by key position, so Super+C copies whatever the current layout types there.
constexpr std::uint16_t keyX = KEY_X;
constexpr std::uint16_t keyC = KEY_C;
constexpr std::uint16_t keyV = KEY_V;
constexpr std::uint16_t keyB = KEY_B;

bool has(const KeyboardEvent& event, std::uint64_t flag) { return (event.flags & flag) != 0; }

}  // namespace

void SimKeyBindings::apply(const KeyboardEvent& event, SimTextField& field) const {
    if (event.type != EventType::keyDown) {
        return;
    }
    if (has(event, EventFlag::alt)) {
        // Alt chords are shortcuts, as readline takes them: Alt+B goes back a word.
        if (event.keyCode == keyB) field.move(SimTextField::Motion::wordLeft, false);
    } else if (has(event, EventFlag::super) || has(event, EventFlag::control)) {
        applyShortcut(event, field);
    } else if (!event.text.empty()) {
        field.insert(event.text);
    } else {
        applyEditingKey(event, field);
    }
}

void SimKeyBindings::applyShortcut(const KeyboardEvent& event, SimTextField& field) const {
    if (has(event, EventFlag::control)) {
        if (event.keyCode == KeyCode::backspace) {
            field.eraseWordBackward();
        }
        return;
    }
    switch (event.keyCode) {
        case KeyCode::a:
            field.selectAll();
            break;
        case keyC:
            copy(field);
            break;
        case keyX:
            cut(field);
            break;
        case keyV:
            paste(field);
            break;
        default:
            break;
    }
}

void SimKeyBindings::applyEditingKey(const KeyboardEvent& event, SimTextField& field) const {
    const bool extend = has(event, EventFlag::shift);
    switch (event.keyCode) {
        case KeyCode::backspace:
            field.eraseBackward();
            break;
        case KeyCode::forwardDelete:
            field.eraseForward();
            break;
        case KeyCode::left:
            field.move(SimTextField::Motion::left, extend);
            break;
        case KeyCode::right:
            field.move(SimTextField::Motion::right, extend);
            break;
        case KeyCode::home:
            field.move(SimTextField::Motion::start, extend);
            break;
        case KeyCode::end:
            field.move(SimTextField::Motion::end, extend);
            break;
        case KeyCode::enter:
        case KeyCode::keypadEnter:
            field.insert("\n");
            break;
        default:
            break;
    }
}

void SimKeyBindings::copy(const SimTextField& field) const {
    if (field.selection()) {
        clipboard_.setString(field.selectedText());
    }
}

// A cut the clipboard refused keeps the text, or it would be lost.
void SimKeyBindings::cut(SimTextField& field) const {
    if (field.selection() && clipboard_.setString(field.selectedText())) {
        field.insert({});
    }
}

void SimKeyBindings::paste(SimTextField& field) const {
    if (const auto text = clipboard_.string()) {
        field.insert(*text);
    }
}

}  // namespace tessora
