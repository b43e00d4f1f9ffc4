#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace tessora {

class AppLayoutMemory;
class KeystrokeResolver;
class PreferencesStore;
class SystemInputSourceProvider;

// Selects an application's remembered layout when it comes to the front. It works whether
// or not automatic word switching is on. Main thread only: the application shell calls it
// from the workspace's activation notice, as a task of its own.
class AppLayoutRestorer {
public:
    struct Collaborators {
        AppLayoutMemory& memory;
        const PreferencesStore& preferences;  // the excluded applications
        KeystrokeResolver& resolver;          // the current layout
        SystemInputSourceProvider& inputSources;
        std::function<bool()> isPaused;                // the event monitor's pause
        std::function<bool()> isKeyboardAccessGranted;  // without it nothing is switched
    };

    explicit AppLayoutRestorer(Collaborators collaborators) : collaborators_(std::move(collaborators)) {}

    // The shell knows the permission once its manager exists.
    void setAccessibilityCheck(std::function<bool()> isGranted) {
        collaborators_.isKeyboardAccessGranted = std::move(isGranted);
    }

    // The activated application's id; empty when it has none.
    void applicationActivated(std::string_view applicationID);

private:
    bool mayAct(std::string_view applicationID) const;

    Collaborators collaborators_;
};

}  // namespace tessora
