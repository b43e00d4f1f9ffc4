#pragma once

#include "pipeline/AltTapDetector.h"
#include "pipeline/ShortcutTrigger.h"

namespace tessora {

// The hotkey is two taps of one modifier whose releases are at most doubleTapWindow
// apart. Every tap starts a new window, so a third quick tap fires again.
class DoubleModifierTapTrigger : public ShortcutTrigger {
public:
    static constexpr double doubleTapWindow = 0.4;

    DoubleModifierTapTrigger(std::uint64_t modifierMask, const Clock& clock)
        : detector_(modifierMask, clock), clock_(clock) {}

    bool handleFlagsChanged(std::uint64_t flags) override;
    bool handleKeyDown(std::int64_t, std::uint64_t) override { return false; }
    void noteOtherInput() override { detector_.noteOtherInput(); }

private:
    AltTapDetector detector_;
    const Clock& clock_;
    double lastTapTime_ = 0;
};

}  // namespace tessora
