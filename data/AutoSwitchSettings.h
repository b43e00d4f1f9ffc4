#pragma once

#include "support/Observable.h"

namespace tessora {

class PreferencesStore;

// The auto-switch switch of the settings window. Only a view model: what acts on the
// setting reads "autoSwitchEnabled" from the preferences each time, so a change applies to
// the very next word without any notice. Main thread only.
class AutoSwitchSettings {
public:
    // Reads "autoSwitchEnabled" now; the object writes the key from then on. The store
    // must outlive the object.
    explicit AutoSwitchSettings(PreferencesStore& preferences);

    bool isEnabled() const { return isEnabled_.value(); }
    // Writes the key at once, then tells the observers when the value changed.
    void setEnabled(bool enabled);

    // The settings switch follows the value.
    using Observer = Observable<bool>::Observer;
    using ObserverToken = Observable<bool>::Token;
    ObserverToken addObserver(Observer observer) { return isEnabled_.addObserver(std::move(observer)); }
    void removeObserver(ObserverToken token) { isEnabled_.removeObserver(token); }

private:
    PreferencesStore& preferences_;
    Observable<bool> isEnabled_;
};

}  // namespace tessora
