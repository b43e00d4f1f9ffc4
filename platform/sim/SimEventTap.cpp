#include "platform/sim/SimEventTap.h"

#include "platform/sim/SimEventRouter.h"

namespace tessora {

SimEventTap::~SimEventTap() { invalidate(); }

void SimEventTap::setEnabled(bool enabled) {
    state_->enabled = enabled && state_->valid;
    changed();
}

bool SimEventTap::isEnabled() const { return state_->enabled; }

void SimEventTap::invalidate() {
    state_->valid = false;
    state_->enabled = false;
    changed();
}

// Events held back for a tap that stops watching must move on without waiting for it.
void SimEventTap::changed() const {
    if (state_->router != nullptr) {
        state_->router->tapChanged();
    }
}

}  // namespace tessora
