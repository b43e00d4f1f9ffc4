/*
 * Compares versions number by number from the left, so 1.10 is newer than 1.9 although it sorts
 * lower as text.
 */
#include "update/ReleaseVersion.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace tessora {

namespace {

// A number too long to read counts as 0, like one without digits.
std::uint64_t componentValue(std::string_view component) {
    std::uint64_t value = 0;
    // from_chars stops at the first non-digit, so "3b2" gives 3; with no leading digit, or past 64
    // bits, it reports an error.
    const auto [end, error] = std::from_chars(component.data(), component.data() + component.size(), value);
    return error == std::errc{} ? value : 0;
}

std::vector<std::uint64_t> components(std::string_view version) {
    std::vector<std::uint64_t> values;
    while (!version.empty()) {
        const auto dot = version.find('.');
        const auto component = version.substr(0, dot);
        // Empty components are dropped, not counted as 0: "1..2" becomes 1, 2.
        if (!component.empty()) values.push_back(componentValue(component));
        if (dot == std::string_view::npos) break;
        version.remove_prefix(dot + 1);
    }
    return values;
}

}  // namespace

bool ReleaseVersion::isNewer(std::string_view candidate, std::string_view current) {
    const auto newer = components(candidate);
    const auto older = components(current);
    for (std::size_t i = 0; i < std::max(newer.size(), older.size()); ++i) {
        const std::uint64_t a = i < newer.size() ? newer[i] : 0;
        const std::uint64_t b = i < older.size() ? older[i] : 0;
        if (a != b) return a > b;
    }
    // Equal versions are not newer, so 1.2 against 1.2.0 gives false both ways round.
    return false;
}

}  // namespace tessora
