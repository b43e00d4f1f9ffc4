#pragma once

#include "platform/SyntheticStep.h"

#include <cstddef>
#include <vector>

namespace tessora {

class Accessibility;

// How to erase what the user just typed: a selection in the focused element goes first,
// with one forward delete, then one backspace per character. Posts nothing itself.
class TypedTextDeletion {
public:
    // The collaborators must outlive this.
    explicit TypedTextDeletion(const Accessibility& accessibility) : accessibility_(accessibility) {}

    // Key presses that erase the last count characters before the caret; none for 0.
    std::vector<SyntheticStep> deleteTypedText(std::size_t count) const;
    // 0 when nothing is selected or the focused element cannot tell.
    std::size_t selectedTextLength() const;

private:
    const Accessibility& accessibility_;
};

}  // namespace tessora
