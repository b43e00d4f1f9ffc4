#pragma once

#include "pipeline/ShortcutTrigger.h"
#include "platform/KeyCodes.h"

namespace tessora {

// The hotkey is one key pressed with exactly some of Shift, Control, Alt and Super.
// Caps Lock, Fn and the other flag bits do not take part.
class ComboTrigger : public ShortcutTrigger {
public:
    ComboTrigger(std::uint64_t modifiers, std::uint16_t keyCode)
        : modifiers_(modifiers & EventFlag::modifiers), keyCode_(keyCode) {}

    bool handleFlagsChanged(std::uint64_t) override { return false; }
    bool handleKeyDown(std::int64_t keyCode, std::uint64_t flags) override {
        return keyCode == keyCode_ && (flags & EventFlag::modifiers) == modifiers_;
    }
    void noteOtherInput() override {}

private:
    std::uint64_t modifiers_;
    std::int64_t keyCode_;
};

}  // namespace tessora
