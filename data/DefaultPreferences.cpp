/*
 * Supplies fallback answers for a fresh profile: auto-switch is on, no application is excluded,
 * and the hotkey trigger type is "option".
 */
#include "data/DefaultPreferences.h"

#include "data/PreferenceKeys.h"
#include "support/PreferencesStore.h"

#include <nlohmann/json.hpp>

namespace tessora {

void registerDefaultPreferences(PreferencesStore& preferences) {
    preferences.registerDefault(PreferenceKey::autoSwitchEnabled, true);
    preferences.registerDefault(PreferenceKey::excludedApplicationIDs, nlohmann::json::array());
    preferences.registerDefault(PreferenceKey::hotkeyTriggerType, "option");
}

}  // namespace tessora
