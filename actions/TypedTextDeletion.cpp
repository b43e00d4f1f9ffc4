/*
 * Builds the erasing key presses in order, from the count given and the selection length read at
 * the moment of the call.
 */
#include "actions/TypedTextDeletion.h"

#include "platform/Accessibility.h"
#include "platform/KeyCodes.h"
#include "support/Logger.h"

namespace tessora {

std::vector<SyntheticStep> TypedTextDeletion::deleteTypedText(std::size_t count) const {
    if (count < 1) return {};
    const std::size_t selection = selectedTextLength();
    std::vector<SyntheticStep> steps;
    // One press removes the whole selection, however long: a count of 3 with 5 characters selected
    // gives four presses, not eight.
    if (selection >= 1) steps.push_back(SyntheticStep::press(KeyCode::forwardDelete, 0));
    logger().notice("deleteTypedText: deleting {} characters, selection {}", count, selection);
    steps.insert(steps.end(), count, SyntheticStep::press(KeyCode::backspace, 0));
    return steps;
}

std::size_t TypedTextDeletion::selectedTextLength() const {
    return accessibility_.focusedSelectionLength().value_or(0);
}

}  // namespace tessora
