#include "platform/fcitx5/Fcitx5FocusedField.h"

#include "platform/fcitx5/Fcitx5SurroundingText.h"

#include <fcitx/inputcontext.h>
#include <fcitx/instance.h>

namespace tessora {

bool Fcitx5FocusedField::isEngaged() const {
    const fcitx::InputContext* field = instance_.mostRecentInputContext();
    return field != nullptr && field->capabilityFlags().testAny(fcitx::CapabilityFlag::PasswordOrSensitive);
}

std::optional<std::size_t> Fcitx5FocusedField::focusedSelectionLength() const {
    const fcitx::InputContext* field = instance_.mostRecentInputContext();
    if (field == nullptr || !reports_.isReported(*field)) return std::nullopt;
    const auto& surrounding = field->surroundingText();
    return surrounding.cursor() > surrounding.anchor() ? surrounding.cursor() - surrounding.anchor()
                                                       : surrounding.anchor() - surrounding.cursor();
}

}  // namespace tessora
