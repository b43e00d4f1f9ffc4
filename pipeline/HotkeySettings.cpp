/*
 * Keeps the chosen hotkey in the preferences and in trigger_, translating between HotkeyTrigger
 * and the stored type string, modifier names and key code. Construction first migrates old
 * settings and then loads; later changes go through setTrigger, which writes the store before the
 * value in memory. Loading yields a usable trigger whatever is stored, falling back to the Alt
 * tap.
 */
#include "pipeline/HotkeySettings.h"

#include "pipeline/LegacyHotkeyMigration.h"
#include "platform/KeyCodes.h"
#include "support/PreferencesStore.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tessora {

namespace {

// These strings are the stored format: a type saved under a spelling that loadTrigger no longer
// knows would load as the Alt tap.
constexpr std::string_view optionType = "option";
constexpr std::string_view doubleOptionType = "doubleOption";
constexpr std::string_view fnType = "fn";
constexpr std::string_view comboType = "combo";

using ModifierName = std::pair<std::uint64_t, std::string_view>;

constexpr std::array modifierNames{
    ModifierName{EventFlag::shift, "Shift"},
    ModifierName{EventFlag::control, "Control"},
    ModifierName{EventFlag::alt, "Alt"},
    ModifierName{EventFlag::super, "Super"},
};

// Names outside the table are ignored, and a repeated name sets its bit once.
std::uint64_t modifiersNamed(const std::vector<std::string>& names) {
    std::uint64_t modifiers = 0;
    for (const auto& [flag, name] : modifierNames) {
        if (std::ranges::find(names, name) != names.end()) modifiers |= flag;
    }
    return modifiers;
}

// Names come out in table order, whatever the input; bits outside the four are dropped.
std::vector<std::string> namesOf(std::uint64_t modifiers) {
    std::vector<std::string> names;
    for (const auto& [flag, name] : modifierNames) {
        if ((modifiers & flag) != 0) names.emplace_back(name);
    }
    return names;
}

// Code 0 is the kernel's reserved code, no key; anything out of range is none either.
std::optional<std::uint16_t> storedKey(const PreferencesStore& preferences) {
    const std::int64_t code = preferences.integer(HotkeySettings::keyCodeKey);
    // 65535 is still accepted, 65536 is not; the check must precede the cast, which would wrap
    // 65536 to 0.
    if (code <= 0 || code > UINT16_MAX) return std::nullopt;
    return static_cast<std::uint16_t>(code);
}

HotkeyTrigger loadCombo(const PreferencesStore& preferences) {
    const auto names = preferences.stringArray(HotkeySettings::modifiersKey);
    // With no stored names the combination is the bare key.
    const std::uint64_t modifiers = names ? modifiersNamed(*names) : 0;
    return HotkeySettings::effective(HotkeyTrigger::customCombo(modifiers, storedKey(preferences)));
}

HotkeyTrigger migratedTrigger(PreferencesStore& preferences) {
    // Must run before the load, which would otherwise read the settings as they were before
    // migration.
    LegacyHotkeyMigration::run(preferences);
    return HotkeySettings::loadTrigger(preferences);
}

}  // namespace

HotkeySettings::HotkeySettings(PreferencesStore& preferences)
    : preferences_(preferences), trigger_(migratedTrigger(preferences)) {}

HotkeyTrigger HotkeySettings::loadTrigger(const PreferencesStore& preferences) {
    const auto type = preferences.string(typeKey);
    if (!type) return HotkeyTrigger::altTap();
    if (*type == doubleOptionType) return HotkeyTrigger::doubleAltTap();
    if (*type == fnType) return HotkeyTrigger::fnTap();
    if (*type == comboType) return loadCombo(preferences);
    // Reached by the plain "option" type and by any unknown string alike.
    return HotkeyTrigger::altTap();
}

void HotkeySettings::saveTrigger(PreferencesStore& preferences, const HotkeyTrigger& trigger) {
    switch (trigger.kind) {
        case HotkeyTrigger::Kind::customCombo:
            preferences.setString(typeKey, std::string(comboType));
            saveCombination(preferences, trigger.modifiers, trigger.keyCode);
            return;
        // The tap kinds write only the type, so a combination saved earlier stays in the store.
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

void HotkeySettings::saveCombination(PreferencesStore& preferences, std::uint64_t modifiers,
                                     std::optional<std::uint16_t> keyCode) {
    preferences.setStringArray(modifiersKey, namesOf(modifiers));
    if (keyCode) {
        preferences.setInteger(keyCodeKey, *keyCode);
    } else {
        // Without this, a key code saved earlier would be loaded together with the new modifiers.
        preferences.remove(keyCodeKey);
    }
}

HotkeyTrigger HotkeySettings::effective(const HotkeyTrigger& chosen) {
    // Control+Shift with no key becomes the Alt tap; a key with no modifiers is kept as chosen.
    const bool keyless = chosen.kind == HotkeyTrigger::Kind::customCombo && !chosen.keyCode;
    return keyless ? HotkeyTrigger::altTap() : chosen;
}

void HotkeySettings::setTrigger(const HotkeyTrigger& trigger) {
    saveTrigger(preferences_, trigger);
    trigger_.set(trigger);
}

}  // namespace tessora
