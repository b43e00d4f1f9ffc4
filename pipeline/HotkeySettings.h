#pragma once

#include "pipeline/HotkeyTrigger.h"
#include "support/Observable.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace tessora {

class PreferencesStore;

// The hotkey the user chose, kept in the preferences. Whoever builds a detector observes
// the choice.
class HotkeySettings {
public:
    static constexpr std::string_view typeKey = "hotkeyTriggerType";
    // The combination's modifiers by name (Shift, Control, Alt, Super) and its key by its
    // Linux key code, absent while none is recorded. Earlier releases kept both as numbers
    // of their own under other keys, which the settings carry over once as they are made.
    static constexpr std::string_view modifiersKey = "hotkeyCustomModifierNames";
    static constexpr std::string_view keyCodeKey = "hotkeyCustomKeyCodeEvdev";

    // Starts from the stored choice, once an earlier release's combination is carried
    // over. The store must outlive the settings.
    explicit HotkeySettings(PreferencesStore& preferences);

    // The stored choice. Anything unreadable is an Alt tap, and so is a combination
    // without a key: that is what choosing a combination before recording one leaves.
    static HotkeyTrigger loadTrigger(const PreferencesStore& preferences);
    // A tap leaves the stored combination as it is.
    static void saveTrigger(PreferencesStore& preferences, const HotkeyTrigger& trigger);
    // The combination alone, whichever trigger is chosen.
    static void saveCombination(PreferencesStore& preferences, std::uint64_t modifiers,
                                std::optional<std::uint16_t> keyCode);
    // What a detector is built for: a combination without its key is an Alt tap.
    static HotkeyTrigger effective(const HotkeyTrigger& chosen);

    const HotkeyTrigger& trigger() const { return trigger_.value(); }
    // The user chose a hotkey: stores it and tells the observers.
    void setTrigger(const HotkeyTrigger& trigger);

    // The settings views and the event monitor follow the current choice.
    using Observer = Observable<HotkeyTrigger>::Observer;
    using ObserverToken = Observable<HotkeyTrigger>::Token;
    ObserverToken addTriggerObserver(Observer observer) { return trigger_.addObserver(std::move(observer)); }
    void removeTriggerObserver(ObserverToken token) { trigger_.removeObserver(token); }

private:
    PreferencesStore& preferences_;
    Observable<HotkeyTrigger> trigger_;
};

}  // namespace tessora
