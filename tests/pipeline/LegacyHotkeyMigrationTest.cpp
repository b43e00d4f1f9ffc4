#include "pipeline/LegacyHotkeyMigration.h"

#include "pipeline/HotkeySettings.h"
#include "platform/KeyCodes.h"
#include "support/AtomicFile.h"
#include "support/FilePreferencesStore.h"
#include "support/MemoryPreferencesStore.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace tessora {
namespace {

using nlohmann::json;

// The preferences file as earlier releases wrote it: Control+Alt+K, beside other settings.
constexpr const char* earlierFile = R"({
  "autoSwitchEnabled": true,
  "excludedBundleIDs": ["org.example.Terminal"],
  "hotkeyCustomKeyCode": 40,
  "hotkeyCustomModifiers": 786432,
  "hotkeyTriggerType": "combo"
})";

class LegacyHotkeyMigrationTest : public ::testing::Test {
protected:
    json onDisk() const { return json::parse(AtomicFile::read(file).value_or("null"), nullptr, false); }

    test::TemporaryDirectory folder;
    std::filesystem::path file = folder / "preferences.json";
};

TEST_F(LegacyHotkeyMigrationTest, AFileOfAnEarlierReleaseIsRewrittenOnceInLinuxTerms) {
    ASSERT_TRUE(AtomicFile::write(file, earlierFile));
    {
        FilePreferencesStore preferences(file);
        const HotkeySettings settings(preferences);
        EXPECT_EQ(settings.trigger(), HotkeyTrigger::customCombo(EventFlag::control | EventFlag::alt, KEY_K));
    }
    const json rewritten = onDisk();
    EXPECT_EQ(rewritten.value("hotkeyCustomKeyCodeEvdev", json()), KEY_K);
    EXPECT_EQ(rewritten.value("hotkeyCustomModifierNames", json()), json({"Control", "Alt"}));
    EXPECT_FALSE(rewritten.contains("hotkeyCustomKeyCode"));
    EXPECT_FALSE(rewritten.contains("hotkeyCustomModifiers"));
    EXPECT_EQ(rewritten.value("hotkeyTriggerType", json()), "combo");
    EXPECT_EQ(rewritten.value("excludedBundleIDs", json()), json({"org.example.Terminal"})) << "the rest stays";

    // The next start finds nothing to carry over, and a hotkey changed since stays.
    FilePreferencesStore preferences(file);
    HotkeySettings::saveCombination(preferences, EventFlag::super, KEY_SPACE);
    const HotkeySettings settings(preferences);
    EXPECT_EQ(settings.trigger(), HotkeyTrigger::customCombo(EventFlag::super, KEY_SPACE));
}

// Key 0 was A in the earlier numbers, and also what choosing a combination stored before
// one was recorded; only a recording has modifiers.
TEST_F(LegacyHotkeyMigrationTest, TheEarlierKeysAndModifiersBecomeTheirLinuxOnes) {
    struct Case {
        const char* name;
        std::int64_t keyCode;
        std::int64_t modifiers;
        HotkeyTrigger expected;
    };
    const Case cases[] = {
        {"Control+Shift+A", 0, 0x60000, HotkeyTrigger::customCombo(EventFlag::control | EventFlag::shift, KEY_A)},
        {"nothing recorded", 0, 0, HotkeyTrigger::altTap()},
        {"Super+Space", 49, 0x100000, HotkeyTrigger::customCombo(EventFlag::super, KEY_SPACE)},
        {"Alt+F1", 122, 0x80000, HotkeyTrigger::customCombo(EventFlag::alt, KEY_F1)},
        {"Shift+the ISO key", 10, 0x20000, HotkeyTrigger::customCombo(EventFlag::shift, KEY_102ND)},
        {"Caps Lock and Fn bits dropped", 8, 0x40000 | 0x10000 | 0x800000,
         HotkeyTrigger::customCombo(EventFlag::control, KEY_C)},
        {"a number no key had", 52, 0x40000, HotkeyTrigger::altTap()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferencesStore preferences;
        preferences.setString(HotkeySettings::typeKey, "combo");
        preferences.setInteger(LegacyHotkeyMigration::keyCodeKey, c.keyCode);
        preferences.setInteger(LegacyHotkeyMigration::modifiersKey, c.modifiers);
        EXPECT_EQ(HotkeySettings(preferences).trigger(), c.expected);
        EXPECT_FALSE(preferences.hasStoredValue(LegacyHotkeyMigration::keyCodeKey));
        EXPECT_FALSE(preferences.hasStoredValue(LegacyHotkeyMigration::modifiersKey));
    }
}

// An earlier release kept the numbers when a tap was chosen: the combination is carried
// over for when the user goes back to it, and the tap stays chosen.
TEST_F(LegacyHotkeyMigrationTest, TheCombinationBesideATapIsCarriedOverToo) {
    MemoryPreferencesStore preferences;
    preferences.setString(HotkeySettings::typeKey, "doubleOption");
    preferences.setInteger(LegacyHotkeyMigration::keyCodeKey, 40);
    preferences.setInteger(LegacyHotkeyMigration::modifiersKey, 0x40000);
    EXPECT_EQ(HotkeySettings(preferences).trigger(), HotkeyTrigger::doubleAltTap());
    preferences.setString(HotkeySettings::typeKey, "combo");
    EXPECT_EQ(HotkeySettings::loadTrigger(preferences), HotkeyTrigger::customCombo(EventFlag::control, KEY_K));
}

}  // namespace
}  // namespace tessora
