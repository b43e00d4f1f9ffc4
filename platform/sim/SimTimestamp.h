#pragma once

#include "support/Clock.h"

#include <cmath>
#include <cstdint>

namespace tessora {

// Event timestamps are nanoseconds of the same clock the program sleeps on, so the gaps
// between events match the virtual time that passed.
inline std::uint64_t eventTimestamp(const Clock& clock) {
    return static_cast<std::uint64_t>(std::llround(clock.now() * 1e9));
}

}  // namespace tessora
