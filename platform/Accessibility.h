#pragma once

#include <cstddef>
#include <optional>

namespace tessora {

// What the desktop's accessibility services tell about the focused element. Each query
// may block the main thread briefly; an implementation bounds it (a fraction of a second)
// and answers none rather than wait on an application that does not respond.
class Accessibility {
public:
    virtual ~Accessibility() = default;
    // Characters selected in the focused element, 0 when it has a caret and no selection;
    // none when no element has focus, it keeps no selection, or it did not answer.
    virtual std::optional<std::size_t> focusedSelectionLength() const = 0;
};

}  // namespace tessora
