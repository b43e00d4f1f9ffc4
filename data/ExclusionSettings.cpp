#include "data/ExclusionSettings.h"

#include "data/PreferenceKeys.h"
#include "data/UserPreferences.h"
#include "support/PreferencesStore.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace tessora {

namespace {

// Spaces (general category Zs) and tabs; a line break in an id is left for the user to see.
bool isBlank(UChar32 scalar) { return scalar == U'\t' || u_charType(scalar) == U_SPACE_SEPARATOR; }

std::string_view trimmedOfBlanks(std::string_view text) {
    const auto length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 scalar;
        U8_NEXT_OR_FFFD(text.data(), next, length, scalar);
        if (!isBlank(scalar)) break;
        start = next;
    }
    int32_t end = length;
    while (end > start) {
        int32_t previous = end;
        UChar32 scalar;
        U8_PREV_OR_FFFD(text.data(), start, previous, scalar);
        if (!isBlank(scalar)) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

}  // namespace

ExclusionSettings::ExclusionSettings(PreferencesStore& preferences)
    : preferences_(preferences),
      excludedBundleIDs_(
          preferences.stringArray(PreferenceKey::excludedBundleIDs).value_or(std::vector<std::string>{})) {}

ExclusionSettings& ExclusionSettings::shared() {
    static ExclusionSettings settings(UserPreferences::shared());
    return settings;
}

void ExclusionSettings::setExcludedBundleIDs(std::vector<std::string> bundleIDs) {
    preferences_.setStringArray(PreferenceKey::excludedBundleIDs, bundleIDs);
    excludedBundleIDs_.set(std::move(bundleIDs));
}

void ExclusionSettings::add(std::string_view bundleID) {
    const std::string_view trimmed = trimmedOfBlanks(bundleID);
    if (trimmed.empty() || std::ranges::find(excludedBundleIDs(), trimmed) != excludedBundleIDs().end()) return;
    auto bundleIDs = excludedBundleIDs();
    bundleIDs.emplace_back(trimmed);
    setExcludedBundleIDs(std::move(bundleIDs));
}

void ExclusionSettings::remove(std::string_view bundleID) {
    auto bundleIDs = excludedBundleIDs();
    std::erase(bundleIDs, bundleID);
    setExcludedBundleIDs(std::move(bundleIDs));
}

bool ExclusionSettings::isExcluded(const PreferencesStore& preferences, std::string_view bundleID) {
    if (bundleID.empty()) return false;
    const auto excluded = preferences.stringArray(PreferenceKey::excludedBundleIDs);
    return excluded && std::ranges::find(*excluded, bundleID) != excluded->end();
}

}  // namespace tessora
