#include "platform/x11/X11SecureInput.h"

#include "platform/Workspace.h"

namespace tessora {

bool X11SecureInput::isEngaged() const { return grabbed_ || secretFieldInFront(); }

// The field keeps its focus inside its application when another application comes to the
// front, and one that is not on the accessibility bus tells of no focus of its own: the
// secret field counts only while its application is in front. Where either process is
// unknown it is taken to be, the safe side.
bool X11SecureInput::secretFieldInFront() const {
    if (!secretFieldPid_) return false;
    if (*secretFieldPid_ <= 0) return true;
    const auto front = workspace_.frontApplication();
    return !front || front->pid <= 0 || front->pid == *secretFieldPid_;
}

}  // namespace tessora
