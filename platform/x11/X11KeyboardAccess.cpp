/*
 * Finds out whether the keyboard can be watched by a trial grab, skipped while the grabs are held
 * because its release would drop them.
 */
#include "platform/x11/X11KeyboardAccess.h"

#include "support/Logger.h"

namespace tessora {

bool X11KeyboardAccess::hasAccess() const { return grabs_.isHolding() || tryGrab(false); }

bool X11KeyboardAccess::requestAccess() { return grabs_.isHolding() || tryGrab(true); }

bool X11KeyboardAccess::tryGrab(bool logAlways) const {
    std::string reason;
    if (grabs_.grab(reason)) {
        grabs_.release();
        // Cleared so that the same failure is logged again after a success.
        lastReason_.clear();
        return true;
    }
    if (logAlways || reason != lastReason_) logger().error("x11: the keyboard cannot be watched: {}", reason);
    lastReason_ = reason;
    return false;
}

}  // namespace tessora
