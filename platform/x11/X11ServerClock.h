#pragma once

#include <cstdint>
#include <optional>

namespace tessora {

// When the user pressed a key, on the program's monotonic clock: the X server stamps each
// event in milliseconds of its own clock, and the program may read it much later, when its
// main thread comes round to it. How fast keys come is judged by the server's stamps.
class X11ServerClock {
public:
    // Monotonic nanoseconds of an event stamped serverTime (milliseconds) and read at readAt
    // (monotonic nanoseconds); never later than readAt.
    std::uint64_t timestampOf(unsigned long serverTime, std::uint64_t readAt);

private:
    std::optional<std::int64_t> offset_;  // readAt less the stamp, the least seen
    unsigned long lastServerTime_ = 0;
};

}  // namespace tessora
