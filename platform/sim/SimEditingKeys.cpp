#include "platform/sim/SimEditingKeys.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimTextField.h"

namespace tessora {

void SimEditingKeys::apply(const KeyboardEvent& event, SimTextField& field) const {
    if (!event.text.empty()) {
        field.insert(event.text);
        return;
    }
    const bool extend = shiftSelects_ && (event.flags & EventFlag::shift) != 0;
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

}  // namespace tessora
