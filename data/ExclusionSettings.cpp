#include "data/ExclusionSettings.h"

#include "data/PreferenceKeys.h"
#include "data/UserPreferences.h"
#include "support/PreferencesStore.h"
#include "support/Unicode.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace tessora {

namespace {

// Spaces (general category Zs) and tabs; a line break in an id is left for the user to see.
bool isBlank(char32_t scalar) {
    return scalar == U'\t' || u_charType(static_cast<UChar32>(scalar)) == U_SPACE_SEPARATOR;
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
    const std::string_view trimmed = Unicode::trimmedWhere(bundleID, isBlank);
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
