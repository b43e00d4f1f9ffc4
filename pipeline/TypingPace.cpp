/*
 * Sorts the gap before each key-down into machine-short, middling or pause, and keeps the burst
 * state between calls.
 */
#include "pipeline/TypingPace.h"

#include <algorithm>
#include <utility>

namespace tessora {

void TypingPace::noteKeyDown(std::uint64_t timestamp) {
    const std::optional<std::uint64_t> last = std::exchange(lastKeyDown_, timestamp);
    // The first key counts as a pause, a timestamp running backwards as no gap.
    const std::uint64_t gap = !last ? pauseEndingBurstNanoseconds : timestamp > *last ? timestamp - *last : 0;
    if (gap >= pauseEndingBurstNanoseconds) isBurst_ = false;
    // A 20 ms gap restarts the count but leaves a running burst on.
    if (gap >= machineGapNanoseconds) {
        machineGaps_ = 0;
        return;
    }
    machineGaps_ = std::min(machineGaps_ + 1, machineGapsToBurst);
    if (machineGaps_ == machineGapsToBurst) isBurst_ = true;
}

}  // namespace tessora
