#include "pipeline/HotkeySettings.h"

#include "platform/KeyCodes.h"
#include "support/MemoryPreferencesStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tessora {
namespace {

constexpr std::uint64_t superShift = EventFlag::super | EventFlag::shift;

class HotkeySettingsTest : public ::testing::Test {
protected:
    MemoryPreferencesStore preferences;
};

TEST_F(HotkeySettingsTest, LoadsTheStoredChoiceAndFallsBackToAltTap) {
    struct Stored {
        const char* name;
        nlohmann::json type;  // null: nothing stored
        nlohmann::json modifiers;
        nlohmann::json keyCode;
        HotkeyTrigger expected;
    };
    const std::vector<Stored> cases = {
        {"nothing stored", nullptr, nullptr, nullptr, HotkeyTrigger::altTap()},
        {"option", "option", nullptr, nullptr, HotkeyTrigger::altTap()},
        {"double option", "doubleOption", nullptr, nullptr, HotkeyTrigger::doubleAltTap()},
        {"fn", "fn", nullptr, nullptr, HotkeyTrigger::fnTap()},
        {"combo", "combo", superShift, 2, HotkeyTrigger::customCombo(superShift, 2)},
        {"combo with key code 0", "combo", superShift, 0, HotkeyTrigger::altTap()},
        {"combo without numbers", "combo", nullptr, nullptr, HotkeyTrigger::altTap()},
        {"combo without modifiers", "combo", nullptr, 2, HotkeyTrigger::customCombo(0, 2)},
        {"misspelt", "doubleoption", nullptr, nullptr, HotkeyTrigger::altTap()},
        {"numbers beside a tap", "fn", superShift, 2, HotkeyTrigger::fnTap()},
        {"type of another kind", 3, nullptr, nullptr, HotkeyTrigger::altTap()},
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(stored.name);
        MemoryPreferencesStore store;
        const auto put = [&store](std::string_view key, const nlohmann::json& value) {
            if (value.is_string()) store.setString(key, value.get<std::string>());
            if (value.is_number()) store.setInteger(key, value.get<std::int64_t>());
        };
        put(HotkeySettings::typeKey, stored.type);
        put(HotkeySettings::modifiersKey, stored.modifiers);
        put(HotkeySettings::keyCodeKey, stored.keyCode);
        EXPECT_EQ(HotkeySettings::loadTrigger(store), stored.expected);
    }
}

TEST_F(HotkeySettingsTest, WhatIsSavedLoadsAgain) {
    for (const auto& trigger : {HotkeyTrigger::customCombo(superShift, 2), HotkeyTrigger::altTap(),
                                HotkeyTrigger::doubleAltTap(), HotkeyTrigger::fnTap()}) {
        HotkeySettings::saveTrigger(preferences, trigger);
        EXPECT_EQ(HotkeySettings::loadTrigger(preferences), trigger);
    }
    EXPECT_EQ(preferences.string(HotkeySettings::typeKey), "fn");
    EXPECT_EQ(preferences.integer(HotkeySettings::modifiersKey), 0x120000) << "a tap leaves the combination stored";
    EXPECT_EQ(preferences.integer(HotkeySettings::keyCodeKey), 2);
}

TEST_F(HotkeySettingsTest, ChoosingAHotkeyStoresItThenTellsTheProgram) {
    HotkeySettings::saveTrigger(preferences, HotkeyTrigger::fnTap());
    HotkeySettings settings(preferences);
    EXPECT_EQ(settings.trigger(), HotkeyTrigger::fnTap());

    std::vector<HotkeyTrigger> observed;
    std::vector<HotkeyTrigger> storedWhenObserved;
    settings.addTriggerObserver([&](const HotkeyTrigger& trigger) {
        observed.push_back(trigger);
        storedWhenObserved.push_back(HotkeySettings::loadTrigger(preferences));
    });

    const auto combo = HotkeyTrigger::customCombo(superShift, KeyCode::s);
    settings.setTrigger(combo);

    EXPECT_EQ(settings.trigger(), combo);
    EXPECT_EQ(observed, std::vector<HotkeyTrigger>{combo});
    EXPECT_EQ(storedWhenObserved, std::vector<HotkeyTrigger>{combo}) << "the observers hear after the store";
}

TEST(HotkeyTrigger, OnlyACombinationComparesItsNumbers) {
    EXPECT_NE(HotkeyTrigger::customCombo(superShift, 2), HotkeyTrigger::customCombo(superShift, 3));
    EXPECT_NE(HotkeyTrigger::customCombo(superShift, 2), HotkeyTrigger::customCombo(EventFlag::super, 2));
    EXPECT_NE(HotkeyTrigger::customCombo(0, 0), HotkeyTrigger::altTap());
    EXPECT_EQ((HotkeyTrigger{HotkeyTrigger::Kind::fnTap, superShift, 2}), HotkeyTrigger::fnTap());
}

}  // namespace
}  // namespace tessora
