/*
 * Follows the focus to the application in front, tells the observer when it changes, and lists the
 * applications that have windows.
 */
#include "platform/x11/X11Workspace.h"

#include <algorithm>

namespace tessora {

void X11Workspace::focusChanged(Window focus) {
    const auto client = windows_.clientWindow(focus);
    auto application = client ? windows_.application(*client) : std::nullopt;
    // Focus moving within one application stops here. Focus on no client window empties front_
    // without a call to the observer.
    if (application == front_) return;
    front_ = std::move(application);
    if (front_ && observer_) observer_(*front_);
}

std::vector<RunningApplication> X11Workspace::runningApplications() const {
    std::vector<RunningApplication> running;
    for (const Window client : windows_.clientsFrontToBack()) {
        auto application = windows_.application(client);
        // An application with several windows is listed once, at its frontmost.
        if (application && std::find(running.begin(), running.end(), *application) == running.end()) {
            running.push_back(std::move(*application));
        }
    }
    return running;
}

}  // namespace tessora
