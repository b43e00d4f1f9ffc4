/*
 * Builds the detector for a hotkey choice, a new object on each call.
 */
#include "pipeline/HotkeyTrigger.h"

#include "pipeline/ComboTrigger.h"
#include "pipeline/DoubleModifierTapTrigger.h"
#include "pipeline/ModifierTapTrigger.h"
#include "platform/KeyCodes.h"

namespace tessora {

std::unique_ptr<ShortcutTrigger> makeTrigger(const HotkeyTrigger& trigger, const Clock& clock) {
    switch (trigger.kind) {
        case HotkeyTrigger::Kind::customCombo:
            // A combination whose key is not recorded yet leaves the switch here and gets the Alt
            // tap after it, the same answer HotkeySettings::effective describes, so the result is
            // never null.
            if (trigger.keyCode) return std::make_unique<ComboTrigger>(trigger.modifiers, *trigger.keyCode);
            break;
        case HotkeyTrigger::Kind::altTap:
            return std::make_unique<ModifierTapTrigger>(EventFlag::alt, clock);
        case HotkeyTrigger::Kind::doubleAltTap:
            return std::make_unique<DoubleModifierTapTrigger>(EventFlag::alt, clock);
        case HotkeyTrigger::Kind::fnTap:
            return std::make_unique<ModifierTapTrigger>(EventFlag::function, clock);
    }
    // Serves a combination without a key, and a kind that matches no case.
    return std::make_unique<ModifierTapTrigger>(EventFlag::alt, clock);
}

}  // namespace tessora
