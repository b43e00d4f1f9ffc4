#pragma once

#include "platform/Accessibility.h"
#include "platform/x11/X11Windows.h"

namespace tessora {

// What X tells of the screen: the owners of the application windows, front to back. The
// focused element's selection would take the accessibility bus, which is not asked here:
// its length stays unknown.
class X11Accessibility : public Accessibility {
public:
    explicit X11Accessibility(X11Windows& windows) : windows_(windows) {}

    std::optional<std::size_t> focusedSelectionLength() const override { return std::nullopt; }
    std::optional<std::vector<std::string>> onScreenWindowOwners() const override;

private:
    X11Windows& windows_;
};

}  // namespace tessora
