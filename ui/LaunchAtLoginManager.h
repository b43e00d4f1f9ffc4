#pragma once

#include "support/Observable.h"

#include <filesystem>
#include <string>

namespace tessora {

class AutostartService;
class PreferencesStore;

// Keeps the desktop's start-at-login entry in line with the user's "Launch at Login"
// switch (on unless the user turned it off). Only an installed copy sets itself to start at
// login; a copy run from elsewhere (a build tree) removes an entry of its own it finds.
// Main thread only.
class LaunchAtLoginManager {
public:
    struct Collaborators {
        PreferencesStore& preferences;
        AutostartService& autostart;
        std::filesystem::path executable;
        bool isInstalledCopy = false;
    };

    // Reads the switch (writing true when it was never set) and applies it.
    explicit LaunchAtLoginManager(Collaborators collaborators);

    bool isEnabled() const { return isEnabled_.value(); }
    // Whether this copy can start at login at all: an installed one only.
    bool isAvailable() const { return c_.isInstalledCopy; }
    // The settings switch: stored at once, then applied.
    void setEnabled(bool enabled);
    Observable<bool>& enabled() { return isEnabled_; }

private:
    static bool initialValue(PreferencesStore& preferences);
    void apply();
    void change(bool enable, const char* success);

    Collaborators c_;
    Observable<bool> isEnabled_;
};

}  // namespace tessora
