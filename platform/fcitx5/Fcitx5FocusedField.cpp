/*
 * Reads the capability flags of the field typed in last on every call; with no field the answer is
 * no.
 */
#include "platform/fcitx5/Fcitx5FocusedField.h"

#include <fcitx/inputcontext.h>
#include <fcitx/instance.h>

namespace tessora {

bool Fcitx5FocusedField::isEngaged() const {
    const fcitx::InputContext* field = instance_.mostRecentInputContext();
    return field != nullptr && field->capabilityFlags().testAny(fcitx::CapabilityFlag::PasswordOrSensitive);
}

}  // namespace tessora
