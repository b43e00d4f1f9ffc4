#include "platform/x11/X11ServerClock.h"

namespace tessora {

// The least lag between stamp and reading is the link's own; anything above it is time the
// event waited to be read. The server's clock wraps after 49 days, and then lags afresh.
std::uint64_t X11ServerClock::timestampOf(unsigned long serverTime, std::uint64_t readAt) {
    const std::int64_t stamped = static_cast<std::int64_t>(serverTime) * 1'000'000;
    const std::int64_t offset = static_cast<std::int64_t>(readAt) - stamped;
    if (!offset_ || offset < *offset_ || serverTime < lastServerTime_) offset_ = offset;
    lastServerTime_ = serverTime;
    return static_cast<std::uint64_t>(stamped + *offset_);
}

}  // namespace tessora
