/*
 * Lists the window class of each client window, front to back: windows without one are skipped,
 * and repeats are kept.
 */
#include "platform/x11/X11Accessibility.h"

namespace tessora {

std::optional<std::vector<std::string>> X11Accessibility::onScreenWindowOwners() const {
    std::vector<std::string> owners;
    for (const Window client : windows_.clientsFrontToBack()) {
        if (auto owner = windows_.windowClass(client)) owners.push_back(std::move(*owner));
    }
    return owners;
}

}  // namespace tessora
