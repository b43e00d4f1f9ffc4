#pragma once

#include "support/Observable.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessora {

class PreferencesStore;

// The list of applications in which the program does nothing, as the settings window edits
// it, and the test the event path makes for the front application. Main thread only.
class ExclusionSettings {
public:
    // Reads "excludedBundleIDs" now (absent or not a list of strings: empty); the object
    // writes the key from then on. The store must outlive the object.
    explicit ExclusionSettings(PreferencesStore& preferences);

    const std::vector<std::string>& excludedApplicationIDs() const { return excludedApplicationIDs_.value(); }
    // Writes the whole list at once, then tells the observers when it changed.
    void setExcludedApplicationIDs(std::vector<std::string> applicationIDs);
    // Trims spaces and tabs (not line breaks) from both ends and appends the id, unless
    // nothing is left or it is listed already: then nothing changes and nothing is written.
    void add(std::string_view applicationID);
    // Removes every element equal to the id and writes the list, even when none was.
    void remove(std::string_view applicationID);

    // The settings list follows the value.
    using Observer = Observable<std::vector<std::string>>::Observer;
    using ObserverToken = Observable<std::vector<std::string>>::Token;
    ObserverToken addObserver(Observer observer) { return excludedApplicationIDs_.addObserver(std::move(observer)); }
    void removeObserver(ObserverToken token) { excludedApplicationIDs_.removeObserver(token); }

    // Reads the stored list afresh, so every writer counts, and compares exactly (letter case
    // too). An application without an id is never excluded. Runs for every finished word.
    static bool isExcluded(const PreferencesStore& preferences, std::string_view applicationID);

private:
    PreferencesStore& preferences_;
    Observable<std::vector<std::string>> excludedApplicationIDs_;
};

}  // namespace tessora
