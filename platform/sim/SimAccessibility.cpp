/*
 * Keeps an element that does not answer (none) apart from one without a selection (0).
 */
#include "platform/sim/SimAccessibility.h"

#include "platform/sim/SimDesktop.h"

namespace tessora {

std::optional<std::size_t> SimAccessibility::focusedSelectionLength() const {
    if (!focusedElementAnswers_) return std::nullopt;
    const auto selection = desktop_.field().selection();
    return selection ? selection->length : 0;
}

}  // namespace tessora
