#pragma once

#include "platform/KeyboardEvent.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tessora {

enum class TapVerdict { pass, drop };

// One system-wide tap that sees events before applications do.
class EventTap {
public:
    virtual ~EventTap() = default;  // destroying a tap invalidates it
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    // After this the tap sees nothing and cannot be enabled again.
    virtual void invalidate() = 0;
};

// Creates taps. The callback runs on the main thread for every event whose type has its
// bit (1 << type) in the mask, while the tap is enabled.
class EventTapService {
public:
    using Callback = std::function<TapVerdict(KeyboardEvent& event)>;

    virtual ~EventTapService() = default;
    // None when the tap cannot be created (no permission to see input).
    virtual std::unique_ptr<EventTap> createTap(std::uint64_t eventMask, Callback callback) = 0;
};

}  // namespace tessora
