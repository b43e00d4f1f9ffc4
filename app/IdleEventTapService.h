#pragma once

#include "platform/EventTapService.h"

namespace tessora {

// The taps of a program whose keys another process watches (the input method addon, which
// the program is the face of): they are made at once, hold no keyboard and see no event.
class IdleEventTapService : public EventTapService {
public:
    std::unique_ptr<EventTap> createTap(std::uint64_t eventMask, Callback callback) override;
};

}  // namespace tessora
