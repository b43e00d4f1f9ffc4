/*
 * Compares each set of modifier flags with the previous one to find the watched modifier's press
 * and release, and lets released() judge the tap.
 */
#include "pipeline/AltTapDetector.h"

#include "platform/KeyCodes.h"
#include "support/Clock.h"
#include "support/Logger.h"

namespace tessora {

bool AltTapDetector::process(std::uint64_t flags) {
    const bool wasDown = isDown(lastFlags_);
    const bool down = isDown(flags);
    // Only newly set bits count, so letting go of another modifier cancels nothing.
    const bool otherPressed = ((flags & ~lastFlags_) & ~modifierMask_) != 0;
    lastFlags_ = flags & ~EventFlag::layoutSwitch;
    if ((flags & EventFlag::layoutSwitch) != 0 || otherPressed) noteOtherInput();
    if (down && !wasDown && (flags & EventFlag::layoutSwitch) == 0) {
        tapPending_ = true;
        tapTime_ = clock_.now();
        otherKeyPressedSinceDown_ = false;
        logger().debug("modifier DOWN → tap pending");
        return false;
    }
    // A press flagged as a layout switch also goes on to released(), which returns false because
    // noteOtherInput() has just run.
    if (down == wasDown) return false;
    return released();
}

bool AltTapDetector::released() {
    const double held = clock_.now() - tapTime_;
    const bool wasPending = tapPending_;
    tapPending_ = false;
    if (otherKeyPressedSinceDown_) {
        logger().debug("modifier UP → tap cancelled (other key pressed)");
        return false;
    }
    // Pressed at 10.00, a release at 10.30 is a tap; one at 10.40 is too late.
    if (wasPending && held <= timeout) {
        logger().debug("modifier UP (held {:.2f}s) → tap detected", held);
        return true;
    }
    logger().debug("modifier UP (held {:.2f}s) → tap cancelled (timeout)", held);
    return false;
}

}  // namespace tessora
