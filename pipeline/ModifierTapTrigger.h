#pragma once

#include "pipeline/AltTapDetector.h"
#include "pipeline/ShortcutTrigger.h"

namespace tessora {

// The hotkey is a lone tap of one modifier (Alt or Fn).
class ModifierTapTrigger : public ShortcutTrigger {
public:
    ModifierTapTrigger(std::uint64_t modifierMask, const Clock& clock) : detector_(modifierMask, clock) {}

    bool handleFlagsChanged(std::uint64_t flags) override { return detector_.process(flags); }
    bool handleKeyDown(std::int64_t, std::uint64_t) override { return false; }
    void noteOtherInput() override { detector_.noteOtherInput(); }

private:
    AltTapDetector detector_;
};

}  // namespace tessora
