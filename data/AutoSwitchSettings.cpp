/*
 * Writes the auto-switch choice to the store before it updates the observed value, so observers
 * are told only after the key is written.
 */
#include "data/AutoSwitchSettings.h"

#include "data/PreferenceKeys.h"
#include "support/PreferencesStore.h"

namespace tessora {

AutoSwitchSettings::AutoSwitchSettings(PreferencesStore& preferences)
    : preferences_(preferences), isEnabled_(preferences.boolValue(PreferenceKey::autoSwitchEnabled)) {}

void AutoSwitchSettings::setEnabled(bool enabled) {
    preferences_.setBool(PreferenceKey::autoSwitchEnabled, enabled);
    isEnabled_.set(enabled);
}

}  // namespace tessora
