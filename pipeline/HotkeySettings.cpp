#include "pipeline/HotkeySettings.h"

#include "support/PreferencesStore.h"

namespace tessora {

namespace {

constexpr std::string_view optionType = "option";
constexpr std::string_view doubleOptionType = "doubleOption";
constexpr std::string_view fnType = "fn";
constexpr std::string_view comboType = "combo";

HotkeyTrigger loadCombo(const PreferencesStore& preferences) {
    const auto modifiers = static_cast<std::uint64_t>(preferences.integer(HotkeySettings::modifiersKey));
    const std::int64_t keyCode = preferences.integer(HotkeySettings::keyCodeKey);
    return HotkeySettings::effective(HotkeyTrigger::customCombo(modifiers, keyCode));
}

}  // namespace

HotkeySettings::HotkeySettings(PreferencesStore& preferences)
    : preferences_(preferences), trigger_(loadTrigger(preferences)) {}

HotkeyTrigger HotkeySettings::loadTrigger(const PreferencesStore& preferences) {
    const auto type = preferences.string(typeKey);
    if (!type) return HotkeyTrigger::altTap();
    if (*type == doubleOptionType) return HotkeyTrigger::doubleAltTap();
    if (*type == fnType) return HotkeyTrigger::fnTap();
    if (*type == comboType) return loadCombo(preferences);
    return HotkeyTrigger::altTap();
}

void HotkeySettings::saveTrigger(PreferencesStore& preferences, const HotkeyTrigger& trigger) {
    switch (trigger.kind) {
        case HotkeyTrigger::Kind::customCombo:
            preferences.setString(typeKey, std::string(comboType));
            preferences.setInteger(modifiersKey, static_cast<std::int64_t>(trigger.modifiers));
            preferences.setInteger(keyCodeKey, trigger.keyCode);
            return;
        case HotkeyTrigger::Kind::altTap:
            preferences.setString(typeKey, std::string(optionType));
            return;
        case HotkeyTrigger::Kind::doubleAltTap:
            preferences.setString(typeKey, std::string(doubleOptionType));
            return;
        case HotkeyTrigger::Kind::fnTap:
            preferences.setString(typeKey, std::string(fnType));
            return;
    }
}

HotkeyTrigger HotkeySettings::effective(const HotkeyTrigger& chosen) {
    const bool keyless = chosen.kind == HotkeyTrigger::Kind::customCombo && chosen.keyCode == 0;
    return keyless ? HotkeyTrigger::altTap() : chosen;
}

void HotkeySettings::setTrigger(const HotkeyTrigger& trigger) {
    saveTrigger(preferences_, trigger);
    trigger_.set(trigger);
}

}  // namespace tessora
