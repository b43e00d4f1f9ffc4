/*
 * Times only the completed taps the detector reports, so other modifier changes leave the last tap
 * time alone.
 */
#include "pipeline/DoubleModifierTapTrigger.h"

#include "support/Clock.h"

namespace tessora {

bool DoubleModifierTapTrigger::handleFlagsChanged(std::uint64_t flags) {
    if (!detector_.process(flags)) return false;
    const double now = clock_.now();
    const double previous = lastTapTime_;
    lastTapTime_ = now;
    return now - previous <= doubleTapWindow;
}

}  // namespace tessora
