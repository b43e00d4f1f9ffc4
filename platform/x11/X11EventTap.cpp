/*
 * Clears both flags before notifying, so a repeated or nested call returns early.
 */
#include "platform/x11/X11EventTap.h"

namespace tessora {

void X11EventTap::invalidate() {
    if (!state_->valid) return;
    state_->valid = false;
    state_->enabled = false;
    if (state_->invalidated) state_->invalidated();
}

}  // namespace tessora
