#pragma once

#include "platform/EventTapService.h"
#include "platform/KeyboardAccessService.h"

namespace tessora {

// The keyboard as the program sees it while the input method addon watches the keys and the
// program is its face: the program may do all it does, but it holds no keyboard (not even for
// the moment a grab would take to ask), and its taps see no event.
class AddonKeyboardAccess : public EventTapService, public KeyboardAccessService {
public:
    std::unique_ptr<EventTap> createTap(std::uint64_t eventMask, Callback callback) override;
    bool hasAccess() const override { return true; }
    bool requestAccess() override { return true; }
};

}  // namespace tessora
