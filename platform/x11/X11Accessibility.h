#pragma once

#include "platform/Accessibility.h"

namespace tessora {

// The focused element's selection would take the accessibility bus, which is not asked
// here: its length stays unknown.
class X11Accessibility : public Accessibility {
public:
    std::optional<std::size_t> focusedSelectionLength() const override { return std::nullopt; }
};

}  // namespace tessora
