/*
 * Turns key presses that reached the application into edits of its text field. Presses with
 * Control go to a table of shortcuts, and those without Control, Alt or Super go to the shared
 * editing keys; key releases and modifier changes do nothing.
 */
#include "platform/sim/SimKeyBindings.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimShortcutKeys.h"
#include "platform/sim/SimTextField.h"

#include <linux/input-event-codes.h>

namespace tessora {

void SimKeyBindings::apply(const KeyboardEvent& event, SimTextField& field) const {
    if (event.type != EventType::keyDown) {
        return;
    }
    // Control is tested first, so Control+Alt+C still copies, while Alt+C does nothing.
    if ((event.flags & EventFlag::control) != 0) {
        applyControl(event, field);
    } else if ((event.flags & (EventFlag::alt | EventFlag::super)) == 0) {
        editingKeys_.apply(event, field);
    }
}

void SimKeyBindings::applyControl(const KeyboardEvent& event, SimTextField& field) const {
    using Motion = SimTextField::Motion;
    // Only the two word moves use Shift; elsewhere it is ignored, so Control+Shift+Z undoes just
    // as Control+Z does.
    const bool shift = (event.flags & EventFlag::shift) != 0;
    switch (event.keyCode) {
        case SimShortcutKey::a:
            field.selectAll();
            break;
        case SimShortcutKey::c:
            clipboardKeys_.copy(field);
            break;
        case SimShortcutKey::x:
            clipboardKeys_.cut(field);
            break;
        case SimShortcutKey::v:
            clipboardKeys_.paste(field);
            break;
        case SimShortcutKey::z:
            field.undo();
            break;
        case KeyCode::left:
            field.move(Motion::wordLeft, shift);
            break;
        case KeyCode::right:
            field.move(Motion::wordRight, shift);
            break;
        case KeyCode::backspace:
            field.eraseTo(Motion::wordLeft);
            break;
        case KeyCode::forwardDelete:
            field.eraseTo(Motion::wordRight);
            break;
        // Other Control combinations end here and never reach the editing keys, so Control+B types
        // no "b".
        default:
            break;
    }
}

}  // namespace tessora
