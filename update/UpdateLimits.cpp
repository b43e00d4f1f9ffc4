/*
 * Words byte counts and durations for messages.
 */
#include "update/UpdateLimits.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace tessora {

std::string UpdateLimits::sizeText(std::uint64_t bytes) {
    constexpr std::array units{"KiB", "MiB", "GiB"};
    if (bytes < 1024) return fmt::format("{} bytes", bytes);
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // 1536 bytes reads "1.5 KiB"; from GiB on, the value just grows.
    while (value >= 1024 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    return fmt::format("{:.4g} {}", value, units[unit]);
}

std::string UpdateLimits::durationText(double seconds) {
    // Rounds up first, so 119.2 becomes 120 and reads "2 minutes", while 150 stays "150 seconds".
    const auto whole = static_cast<long long>(std::ceil(seconds));
    if (whole < 120 || whole % 60 != 0) return fmt::format("{} seconds", whole);
    return fmt::format("{} minutes", whole / 60);
}

}  // namespace tessora
