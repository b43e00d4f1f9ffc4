/*
 * Checks how a hotkey choice travels between a preferences store and a HotkeyTrigger. Loading has
 * to turn whatever is stored, including missing or malformed values, into a usable trigger. Saving
 * has to give back the same trigger on the next load, and choosing one through a settings object
 * has to store it before observers hear of it. The last test fixes what equality of triggers
 * means, on which the other comparisons rest.
 */
#include "pipeline/HotkeySettings.h"

#include "platform/KeyCodes.h"
#include "support/MemoryPreferencesStore.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tessora {
namespace {

constexpr std::uint64_t superShift = EventFlag::super | EventFlag::shift;
// The stored form of the same two modifiers. The order matters, since a later test compares the
// saved array with this one element by element.
const nlohmann::json superShiftNames = {"Shift", "Super"};

class HotkeySettingsTest : public ::testing::Test {
protected:
    MemoryPreferencesStore preferences;
};

TEST_F(HotkeySettingsTest, LoadsTheStoredChoiceAndFallsBackToAltTap) {
    struct Stored {
        const char* name;
        nlohmann::json type;  // null: nothing stored
        nlohmann::json modifiers;  // names
        nlohmann::json keyCode;
        HotkeyTrigger expected;
    };
    // A combination needs a usable key: none, 0 and 70000, which is above the 16-bit limit of
    // 65535, all load as an Alt tap. Modifiers are optional, and unknown names are dropped, so
    // Hyper with Control leaves Control alone. The type decides first, so a tap ignores a
    // combination stored beside it.
    const std::vector<Stored> cases = {
        {"nothing stored", nullptr, nullptr, nullptr, HotkeyTrigger::altTap()},
        {"option", "option", nullptr, nullptr, HotkeyTrigger::altTap()},
        {"double option", "doubleOption", nullptr, nullptr, HotkeyTrigger::doubleAltTap()},
        {"fn", "fn", nullptr, nullptr, HotkeyTrigger::fnTap()},
        {"combo", "combo", superShiftNames, KEY_A, HotkeyTrigger::customCombo(superShift, KEY_A)},
        {"combo without a key", "combo", superShiftNames, nullptr, HotkeyTrigger::altTap()},
        {"combo with the reserved code 0", "combo", superShiftNames, 0, HotkeyTrigger::altTap()},
        {"combo with a code out of range", "combo", superShiftNames, 70000, HotkeyTrigger::altTap()},
        {"combo without anything", "combo", nullptr, nullptr, HotkeyTrigger::altTap()},
        {"combo without modifiers", "combo", nullptr, KEY_F5, HotkeyTrigger::customCombo(0, KEY_F5)},
        {"unknown modifier names", "combo", {"Hyper", "Control"}, KEY_K,
         HotkeyTrigger::customCombo(EventFlag::control, KEY_K)},
        {"misspelt", "doubleoption", nullptr, nullptr, HotkeyTrigger::altTap()},
        {"a combination beside a tap", "fn", superShiftNames, KEY_A, HotkeyTrigger::fnTap()},
        {"type of another kind", 3, nullptr, nullptr, HotkeyTrigger::altTap()},
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(stored.name);
        // A new store for each case, so a value put by an earlier case cannot fill in for a null
        // in this one.
        MemoryPreferencesStore store;
        // A null matches none of the three kinds and so writes nothing, which leaves the key
        // absent.
        const auto put = [&store](std::string_view key, const nlohmann::json& value) {
            if (value.is_string()) store.setString(key, value.get<std::string>());
            if (value.is_number()) store.setInteger(key, value.get<std::int64_t>());
            if (value.is_array()) store.setStringArray(key, value.get<std::vector<std::string>>());
        };
        put(HotkeySettings::typeKey, stored.type);
        put(HotkeySettings::modifiersKey, stored.modifiers);
        put(HotkeySettings::keyCodeKey, stored.keyCode);
        EXPECT_EQ(HotkeySettings::loadTrigger(store), stored.expected);
    }
}

TEST_F(HotkeySettingsTest, WhatIsSavedLoadsAgain) {
    // The combination is saved first and the fn tap last. The checks after the loop depend on
    // this: they expect the type fn beside the modifiers and key that the combination left behind.
    for (const auto& trigger : {HotkeyTrigger::customCombo(superShift, KEY_A), HotkeyTrigger::altTap(),
                                HotkeyTrigger::doubleAltTap(), HotkeyTrigger::fnTap()}) {
        HotkeySettings::saveTrigger(preferences, trigger);
        EXPECT_EQ(HotkeySettings::loadTrigger(preferences), trigger);
    }
    EXPECT_EQ(preferences.string(HotkeySettings::typeKey), "fn");
    EXPECT_EQ(preferences.stringArray(HotkeySettings::modifiersKey), superShiftNames.get<std::vector<std::string>>())
        << "a tap leaves the combination stored";
    EXPECT_EQ(preferences.integer(HotkeySettings::keyCodeKey), KEY_A);

    // KEY_A is still stored at this point. If saving did not remove it, the next load would give
    // Control with A instead of a combination without a key.
    HotkeySettings::saveTrigger(preferences, HotkeyTrigger::customCombo(EventFlag::control, std::nullopt));
    EXPECT_FALSE(preferences.hasStoredValue(HotkeySettings::keyCodeKey)) << "no key is stored as none";
}

TEST_F(HotkeySettingsTest, ChoosingAHotkeyStoresItThenTellsTheProgram) {
    // Stored before the settings object exists, and different from the Alt tap default, so the
    // check below shows that construction reads the store.
    HotkeySettings::saveTrigger(preferences, HotkeyTrigger::fnTap());
    HotkeySettings settings(preferences);
    EXPECT_EQ(settings.trigger(), HotkeyTrigger::fnTap());

    std::vector<HotkeyTrigger> observed;
    std::vector<HotkeyTrigger> storedWhenObserved;
    settings.addTriggerObserver([&](const HotkeyTrigger& trigger) {
        observed.push_back(trigger);
        // Loads from the store while the observer is running; if observers were told before the
        // save, this would record the old fn tap.
        storedWhenObserved.push_back(HotkeySettings::loadTrigger(preferences));
    });

    const auto combo = HotkeyTrigger::customCombo(superShift, KeyCode::s);
    settings.setTrigger(combo);

    EXPECT_EQ(settings.trigger(), combo);
    // Comparing whole vectors also shows that the observer was called exactly once.
    EXPECT_EQ(observed, std::vector<HotkeyTrigger>{combo});
    EXPECT_EQ(storedWhenObserved, std::vector<HotkeyTrigger>{combo}) << "the observers hear after the store";
}

TEST(HotkeyTrigger, OnlyACombinationComparesItsNumbers) {
    EXPECT_NE(HotkeyTrigger::customCombo(superShift, KEY_A), HotkeyTrigger::customCombo(superShift, KEY_S));
    EXPECT_NE(HotkeyTrigger::customCombo(superShift, KEY_A), HotkeyTrigger::customCombo(EventFlag::super, KEY_A));
    EXPECT_NE(HotkeyTrigger::customCombo(superShift, KEY_A), HotkeyTrigger::customCombo(superShift, std::nullopt))
        << "A is a key like any other";
    // The kind is compared as well, so an empty combination is not an Alt tap. For a tap the
    // modifiers and key are ignored, so an fn tap carrying both still equals a plain one.
    EXPECT_NE(HotkeyTrigger::customCombo(0, std::nullopt), HotkeyTrigger::altTap());
    EXPECT_EQ((HotkeyTrigger{HotkeyTrigger::Kind::fnTap, superShift, KEY_A}), HotkeyTrigger::fnTap());
}

}  // namespace
}  // namespace tessora
