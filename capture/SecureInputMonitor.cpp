#include "capture/SecureInputMonitor.h"

#include "platform/SecureInputService.h"
#include "support/Clock.h"
#include "support/Logger.h"

namespace tessora {

void SecureInputMonitor::start() {
    if (timer_) return;
    // Polled at once, so that the flag is right before the first interval has passed.
    poll();
    timer_ = queue_.runEvery(pollInterval, [this] { poll(); });
}

void SecureInputMonitor::poll() {
    const bool engaged = secureInput_.isEngaged();
    if (engaged == isActive_.value()) return;
    isActive_.set(engaged);
    if (engaged) {
        logEngaged();
    } else {
        logReleased();
    }
}

void SecureInputMonitor::logEngaged() {
    engagedAt_ = clock_.now();
    logger().notice("secure input engaged — keys pass untouched and nothing is edited until it ends");
}

void SecureInputMonitor::logReleased() {
    const double minutes = engagedAt_ ? (clock_.now() - *engagedAt_) / 60 : 0;
    engagedAt_.reset();
    logger().notice("secure input released after {:.1f} min — keys are read again", minutes);
}

}  // namespace tessora
