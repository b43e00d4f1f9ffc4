/*
 * Passes the layout switch question to the attached keyboard; without one, no key switches.
 */
#include "platform/sim/SimSystemSettings.h"

#include "platform/sim/SimKeyboard.h"

namespace tessora {

bool SimSystemSettings::switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const {
    return keyboard_ != nullptr && keyboard_->switchesLayout(keyCode, modifiers);
}

}  // namespace tessora
