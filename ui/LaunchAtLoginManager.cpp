/*
 * Reconciles two states: the wish kept in the preferences and mirrored in an observable, and the
 * entry the autostart service reports. Construction and setEnabled() both end in apply(), which
 * compares the two and calls change() only where the entry has to be added or removed.
 */
#include "ui/LaunchAtLoginManager.h"

#include "data/PreferenceKeys.h"
#include "platform/AutostartService.h"
#include "support/Logger.h"
#include "support/PreferencesStore.h"

namespace tessora {

LaunchAtLoginManager::LaunchAtLoginManager(Collaborators collaborators)
    : c_(std::move(collaborators)), isEnabled_(initialValue(c_.preferences)) {
    apply();
}

bool LaunchAtLoginManager::initialValue(PreferencesStore& preferences) {
    if (preferences.hasStoredValue(PreferenceKey::launchAtLogin)) {
        return preferences.boolValue(PreferenceKey::launchAtLogin);
    }
    // Storing the default makes later launches find a value, so they take the branch above.
    preferences.setBool(PreferenceKey::launchAtLogin, true);
    return true;
}

void LaunchAtLoginManager::setEnabled(bool enabled) {
    // Stored and published before apply(), which reads the observable to decide.
    c_.preferences.setBool(PreferenceKey::launchAtLogin, enabled);
    isEnabled_.set(enabled);
    apply();
}

void LaunchAtLoginManager::apply() {
    const bool registered = c_.autostart.isEnabled();
    if (!isEnabled()) {
        if (registered) change(false, "Launch at login disabled successfully");
        return;
    }
    // With the switch on, a copy that is not installed removes an entry it finds but leaves the
    // switch itself on.
    if (c_.isInstalledCopy) {
        if (!registered) change(true, "Launch at login enabled successfully");
    } else if (registered) {
        change(false, "Removed this dev build's stale autostart entry");
    } else {
        logger().info("Launch at login skipped: not running from an installed copy ({})", c_.executable.string());
    }
}

// A failure leaves the switch as the user set it; the next apply tries again.
void LaunchAtLoginManager::change(bool enable, const char* success) {
    std::string error;
    const bool changed = enable ? c_.autostart.enable(error) : c_.autostart.disable(error);
    if (changed) {
        logger().info("{}", success);
    } else {
        logger().error("Failed to update launch at login setting: {}", privately(error));
    }
}

}  // namespace tessora
