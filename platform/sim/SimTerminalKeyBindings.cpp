/*
 * Turns a key-down event in a simulated terminal into edits of its text field. The held modifiers
 * choose one handler: Ctrl+Shift goes to the clipboard keys in terminals that have them, then
 * Control, then Alt, and what is left without Super goes to the shared editing keys. A chord that
 * its handler does not know changes nothing and is not passed on to another.
 */
#include "platform/sim/SimTerminalKeyBindings.h"

#include "platform/KeyCodes.h"
#include "platform/TerminalApplications.h"
#include "platform/sim/SimShortcutKeys.h"
#include "platform/sim/SimTextField.h"

namespace tessora {

void SimTerminalKeyBindings::apply(const KeyboardEvent& event, SimTextField& field, std::string_view terminal) const {
    if (event.type != EventType::keyDown) {
        return;
    }
    // Other flags are masked off here, as they would spoil the exact comparison with Ctrl+Shift
    // below.
    const std::uint64_t held = event.flags & (EventFlag::control | EventFlag::shift | EventFlag::alt | EventFlag::super);
    if (held == (EventFlag::control | EventFlag::shift) && TerminalApplications::copiesWithControlShift(terminal)) {
        applyControlShift(event, field);
    } else if ((held & EventFlag::control) != 0) {
        applyControl(event, field);
    } else if ((held & EventFlag::alt) != 0) {
        applyAlt(event, field);
    } else if ((held & EventFlag::super) == 0) {
        editingKeys_.apply(event, field);
    }
}

void SimTerminalKeyBindings::applyControl(const KeyboardEvent& event, SimTextField& field) const {
    using Motion = SimTextField::Motion;
    switch (event.keyCode) {
        case SimShortcutKey::a:
            field.move(Motion::start, false);
            break;
        case SimShortcutKey::e:
            field.move(Motion::end, false);
            break;
        case SimShortcutKey::h:
            field.eraseBackward();
            break;
        case SimShortcutKey::w:
            field.eraseTo(Motion::wordLeft);
            break;
        case SimShortcutKey::u:
            field.eraseTo(Motion::start);
            break;
        default:
            break;
    }
}

void SimTerminalKeyBindings::applyControlShift(const KeyboardEvent& event, SimTextField& field) const {
    if (event.keyCode == SimShortcutKey::c) {
        clipboardKeys_.copy(field);
    } else if (event.keyCode == SimShortcutKey::v) {
        clipboardKeys_.paste(field);
    }
}

void SimTerminalKeyBindings::applyAlt(const KeyboardEvent& event, SimTextField& field) const {
    using Motion = SimTextField::Motion;
    switch (event.keyCode) {
        case KeyCode::backspace:
            // With "foo/bar" before the caret this leaves "foo/", where Ctrl+W would erase the
            // whole run.
            field.eraseTo(Motion::wordLeft, SimTextField::Word::alphanumeric);
            break;
        case SimShortcutKey::b:
            field.move(Motion::wordLeft, false);
            break;
        case SimShortcutKey::f:
            field.move(Motion::wordRight, false);
            break;
        default:
            break;
    }
}

}  // namespace tessora
