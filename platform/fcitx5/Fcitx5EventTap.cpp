/*
 * Matches event types by their bit in a 64-bit mask; an invalidated tap cannot be enabled again.
 */
#include "platform/fcitx5/Fcitx5EventTap.h"

namespace tessora {

bool Fcitx5EventTap::State::watches(EventType type) const {
    const auto bit = static_cast<std::uint32_t>(type);
    return enabled && valid && bit < 64 && (mask & (std::uint64_t{1} << bit)) != 0;
}

void Fcitx5EventTap::invalidate() {
    state_->valid = false;
    state_->enabled = false;
}

}  // namespace tessora
