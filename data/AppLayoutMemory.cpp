/*
 * Counts votes for layouts in each application and works out which layout to bring back. Nothing
 * is cached: each call reads and decodes the stored JSON, and a vote writes one application's
 * counts back. Counts that cannot be decoded read as empty, so the next vote starts afresh and
 * replaces them.
 */
#include "data/AppLayoutMemory.h"

#include "data/PreferenceKeys.h"
#include "support/PreferencesStore.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace tessora {

using nlohmann::json;

namespace {

// Counts come from a file the user may have edited, so sums are taken in floating point:
// huge counts must not overflow, and the rule compares fractions anyway.
double total(const AppLayoutMemory::Counts& counts) {
    double sum = 0;
    for (const auto& [layout, count] : counts) sum += static_cast<double>(count);
    return sum;
}

// The JSON library can hold an integer as unsigned 64-bit, so the type test alone would let
// through values that do not fit the signed count. 9223372036854775807 passes and
// 9223372036854775808 does not.
bool isSignedInteger(const json& value) {
    return value.is_number_integer() &&
           (!value.is_number_unsigned() ||
            value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

std::optional<AppLayoutMemory::Counts> decodeCounts(const json& value) {
    if (!value.is_object()) return std::nullopt;
    AppLayoutMemory::Counts counts;
    for (const auto& [layout, count] : value.items()) {
        // One bad count rejects the whole application: us 5 beside a text value for ru yields
        // nothing, not us 5 alone.
        if (!isSignedInteger(count)) return std::nullopt;
        counts.emplace(layout, count.get<std::int64_t>());
    }
    return counts;
}

void halve(AppLayoutMemory::Counts& counts) {
    // No count ends below 1, so a rarely used layout is not forgotten: 40 and 1 become 20 and 1.
    for (auto& [layout, count] : counts) count = count < 2 ? 1 : count / 2;
}

}  // namespace

AppLayoutMemory::AppLayoutMemory(PreferencesStore& defaults) : defaults_(defaults) {}

void AppLayoutMemory::recordVote(std::string_view layoutID, std::string_view applicationID) {
    Counts counts = countsOf(applicationID);
    auto layout = counts.find(layoutID);
    if (layout == counts.end()) layout = counts.emplace(std::string(layoutID), 0).first;
    // A count at the maximum stays there, since signed overflow is undefined.
    if (layout->second < std::numeric_limits<std::int64_t>::max()) ++layout->second;
    // Checked after the vote is added: 30 and 10 become 31 and 10, which total 41 and are stored
    // as 15 and 5.
    if (total(counts) >= static_cast<double>(halvingTotal)) halve(counts);
    persist(applicationID, counts);
}

std::optional<std::string> AppLayoutMemory::preferredLayout(std::string_view applicationID) const {
    const Counts counts = countsOf(applicationID);
    const double sum = total(counts);
    // An empty map sums to 0 and leaves here, so largest cannot be null below.
    if (sum < static_cast<double>(minimumTotal)) return std::nullopt;
    const Counts::value_type* largest = nullptr;
    for (const auto& entry : counts) {
        if (!largest || entry.second > largest->second) largest = &entry;
    }
    // 3 votes of 4 are 0.75 and pass, 7 of 10 just reach the limit, and 4 of 6 give no preference.
    if (static_cast<double>(largest->second) / sum < majority) return std::nullopt;
    return largest->first;
}

AppLayoutMemory::Votes AppLayoutMemory::votes() const {
    Votes votes;
    const auto stored = defaults_.dictionary(PreferenceKey::appLayoutMemory);
    if (!stored) return votes;
    for (const auto& [application, value] : stored->items()) {
        if (auto counts = decodeCounts(value)) votes.emplace(application, std::move(*counts));
    }
    return votes;
}

AppLayoutMemory::Counts AppLayoutMemory::countsOf(std::string_view applicationID) const {
    const auto stored = defaults_.dictionaryMember(PreferenceKey::appLayoutMemory, applicationID);
    if (!stored) return {};
    return decodeCounts(*stored).value_or(Counts{});
}

// Only the application's own counts: the rest of a large memory is left as it is stored,
// including entries this program could not read.
void AppLayoutMemory::persist(std::string_view applicationID, const Counts& counts) {
    json stored = json::object();
    for (const auto& [layout, count] : counts) stored[layout] = count;
    defaults_.setDictionaryMember(PreferenceKey::appLayoutMemory, applicationID, std::move(stored));
}

}  // namespace tessora
