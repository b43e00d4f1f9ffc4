#pragma once

#include <cstdint>

namespace tessora {

class Clock;

// Recognises a tap of one modifier key in the stream of modifier changes: pressed and
// released within the timeout with nothing else pressed in between: no key, no click, no
// other modifier (Alt+Shift is how Linux users switch layouts), and no press the keymap
// takes as its layout switch. Other modifiers let go meanwhile do not matter.
class AltTapDetector {
public:
    // The longest press that still counts as a tap, in seconds.
    static constexpr double timeout = 0.35;

    // modifierMask: the flag bits of the watched modifier. The clock must outlive the detector.
    AltTapDetector(std::uint64_t modifierMask, const Clock& clock) : modifierMask_(modifierMask), clock_(clock) {}

    // One modifier change; true when it is the release that completes a tap.
    bool process(std::uint64_t flags);
    // A key-down or click: the tap under way, if any, no longer counts.
    void noteOtherInput() { otherKeyPressedSinceDown_ = true; }

private:
    bool isDown(std::uint64_t flags) const { return (flags & modifierMask_) == modifierMask_; }
    bool released();

    std::uint64_t lastFlags_ = 0;
    bool tapPending_ = false;
    double tapTime_ = 0;
    bool otherKeyPressedSinceDown_ = false;
    std::uint64_t modifierMask_;
    const Clock& clock_;
};

}  // namespace tessora
