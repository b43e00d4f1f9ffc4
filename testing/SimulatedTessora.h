#pragma once

#include "core/TessoraCore.h"
#include "platform/sim/SimDesktop.h"
#include "support/MemoryPreferencesStore.h"
#include "testing/TemporaryFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessora {

// Preferences in memory that answer with the registered defaults from the start, before
// anything reads them, and hold what stored is given.
struct RegisteredPreferences : MemoryPreferencesStore {
    explicit RegisteredPreferences(const std::function<void(PreferencesStore&)>& stored = {});
};

// The whole program on a simulated desktop: the core wired over the desktop's ports and
// started, preferences in memory with the registered defaults, and the data files in a
// temporary folder that goes with the object.
class SimulatedTessora {
public:
    struct Options {
        // XKB layout names; the first is current.
        std::vector<std::string> layouts{"us", "ru"};
        // Stands between the event monitor and the desktop's taps when set, for instance to
        // time the monitor's callback.
        std::function<std::unique_ptr<EventTapService>(EventTapService& desktopTaps)> tapDecorator{};
        // What the user's preferences held before the program started.
        std::function<void(PreferencesStore&)> storedPreferences{};
    };

    SimulatedTessora() : SimulatedTessora(Options{}) {}
    explicit SimulatedTessora(Options options);
    ~SimulatedTessora();
    SimulatedTessora(const SimulatedTessora&) = delete;
    SimulatedTessora& operator=(const SimulatedTessora&) = delete;

    // Declared first so that it goes last, after the stores' writes into it.
    std::unique_ptr<TemporaryFolder> folder;
    SimDesktop desktop;
    RegisteredPreferences preferences;
    SimAlertSound& alertSound = desktop.alertSound();
    std::unique_ptr<EventTapService> decoratedTaps;
    TessoraCore core;
};

}  // namespace tessora
