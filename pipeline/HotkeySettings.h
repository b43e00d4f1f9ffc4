#pragma once

#include "pipeline/HotkeyTrigger.h"
#include "support/Observable.h"

#include <string_view>
#include <utility>

namespace tessora {

class NotificationCenter;
class PreferencesStore;

// The hotkey the user chose, kept in the preferences. Whoever builds a detector reads the
// stored choice afresh (loadTrigger) when the change notification arrives.
class HotkeySettings {
public:
    static constexpr std::string_view didChangeNotification = "TessoraHotkeyDidChange";
    static constexpr std::string_view typeKey = "hotkeyTriggerType";
    static constexpr std::string_view modifiersKey = "hotkeyCustomModifiers";
    static constexpr std::string_view keyCodeKey = "hotkeyCustomKeyCode";

    // Starts from the stored choice. Both collaborators must outlive the settings.
    HotkeySettings(PreferencesStore& preferences, NotificationCenter& notifications);

    // The stored choice. Anything unreadable is an Option tap, and so is a combination with
    // key code 0: that is what choosing a combination before recording one leaves.
    static HotkeyTrigger loadTrigger(const PreferencesStore& preferences);
    // A tap leaves the stored combination's numbers as they are.
    static void saveTrigger(PreferencesStore& preferences, const HotkeyTrigger& trigger);

    const HotkeyTrigger& trigger() const { return trigger_.value(); }
    // The user chose a hotkey: remembers and stores it, then posts didChangeNotification.
    void setTrigger(const HotkeyTrigger& trigger);

    // The settings views follow the current choice.
    using Observer = Observable<HotkeyTrigger>::Observer;
    using ObserverToken = Observable<HotkeyTrigger>::Token;
    ObserverToken addTriggerObserver(Observer observer) { return trigger_.addObserver(std::move(observer)); }
    void removeTriggerObserver(ObserverToken token) { trigger_.removeObserver(token); }

private:
    PreferencesStore& preferences_;
    NotificationCenter& notifications_;
    Observable<HotkeyTrigger> trigger_;
};

}  // namespace tessora
