/*
 * Keeps a list of application ids in step between an observable in memory and the preferences
 * store. Both add and remove edit a copy of the current list and pass it to
 * setExcludedApplicationIDs, the one place that writes. The static isExcluded needs no object: it
 * asks the store and ignores the list in memory.
 */
#include "data/ExclusionSettings.h"

#include "data/PreferenceKeys.h"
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
      excludedApplicationIDs_(
          preferences.stringArray(PreferenceKey::excludedApplicationIDs).value_or(std::vector<std::string>{})) {}

void ExclusionSettings::setExcludedApplicationIDs(std::vector<std::string> applicationIDs) {
    // The store goes first: the next line moves the list away, and observers told there can
    // already read the new one from the store.
    preferences_.setStringArray(PreferenceKey::excludedApplicationIDs, applicationIDs);
    excludedApplicationIDs_.set(std::move(applicationIDs));
}

void ExclusionSettings::add(std::string_view applicationID) {
    const std::string_view trimmed = Unicode::trimmedWhere(applicationID, isBlank);
    if (trimmed.empty() || std::ranges::find(excludedApplicationIDs(), trimmed) != excludedApplicationIDs().end()) return;
    auto applicationIDs = excludedApplicationIDs();
    applicationIDs.emplace_back(trimmed);
    setExcludedApplicationIDs(std::move(applicationIDs));
}

void ExclusionSettings::remove(std::string_view applicationID) {
    // Editing a copy keeps applicationID valid even when it views an element of the current list.
    auto applicationIDs = excludedApplicationIDs();
    std::erase(applicationIDs, applicationID);
    setExcludedApplicationIDs(std::move(applicationIDs));
}

bool ExclusionSettings::isExcluded(const PreferencesStore& preferences, std::string_view applicationID) {
    if (applicationID.empty()) return false;
    const auto excluded = preferences.stringArray(PreferenceKey::excludedApplicationIDs);
    return excluded && std::ranges::find(*excluded, applicationID) != excluded->end();
}

}  // namespace tessora
