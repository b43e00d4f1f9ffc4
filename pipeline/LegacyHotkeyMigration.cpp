/*
 * Carries a custom key combination stored as two numbers into the form the hotkey settings keep
 * now. The run reads both numbers, translates them through two constant tables, saves the result
 * and then removes the numbers. The modifiers are translated before the key, because whether key
 * number 0 stands for a recorded key depends on them. Once the numbers are gone a later run
 * returns at once, until something stores them again.
 */
#include "pipeline/LegacyHotkeyMigration.h"

#include "pipeline/HotkeySettings.h"
#include "platform/KeyCodes.h"
#include "support/Logger.h"
#include "support/PreferencesStore.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace tessora {

namespace {

using Entry = std::pair<std::int64_t, std::uint16_t>;  // earlier key number, Linux key code

// Each earlier key number with the key at the same place on the keyboard.
constexpr std::array legacyKeys{
    Entry{0, KEY_A},           Entry{1, KEY_S},          Entry{2, KEY_D},
    Entry{3, KEY_F},           Entry{4, KEY_H},          Entry{5, KEY_G},
    Entry{6, KEY_Z},           Entry{7, KEY_X},          Entry{8, KEY_C},
    Entry{9, KEY_V},           Entry{10, KEY_102ND},     Entry{11, KEY_B},
    Entry{12, KEY_Q},          Entry{13, KEY_W},         Entry{14, KEY_E},
    Entry{15, KEY_R},          Entry{16, KEY_Y},         Entry{17, KEY_T},
    Entry{18, KEY_1},          Entry{19, KEY_2},         Entry{20, KEY_3},
    Entry{21, KEY_4},          Entry{22, KEY_6},         Entry{23, KEY_5},
    Entry{24, KEY_EQUAL},      Entry{25, KEY_9},         Entry{26, KEY_7},
    Entry{27, KEY_MINUS},      Entry{28, KEY_8},         Entry{29, KEY_0},
    Entry{30, KEY_RIGHTBRACE}, Entry{31, KEY_O},         Entry{32, KEY_U},
    Entry{33, KEY_LEFTBRACE},  Entry{34, KEY_I},         Entry{35, KEY_P},
    Entry{36, KEY_ENTER},      Entry{37, KEY_L},         Entry{38, KEY_J},
    Entry{39, KEY_APOSTROPHE}, Entry{40, KEY_K},         Entry{41, KEY_SEMICOLON},
    Entry{42, KEY_BACKSLASH},  Entry{43, KEY_COMMA},     Entry{44, KEY_SLASH},
    Entry{45, KEY_N},          Entry{46, KEY_M},         Entry{47, KEY_DOT},
    Entry{48, KEY_TAB},        Entry{49, KEY_SPACE},     Entry{50, KEY_GRAVE},
    Entry{51, KEY_BACKSPACE},  Entry{53, KEY_ESC},       Entry{54, KEY_RIGHTMETA},
    Entry{55, KEY_LEFTMETA},   Entry{56, KEY_LEFTSHIFT}, Entry{57, KEY_CAPSLOCK},
    Entry{58, KEY_LEFTALT},    Entry{59, KEY_LEFTCTRL},  Entry{60, KEY_RIGHTSHIFT},
    Entry{61, KEY_RIGHTALT},   Entry{62, KEY_RIGHTCTRL}, Entry{63, KEY_FN},
    Entry{64, KEY_F17},        Entry{65, KEY_KPDOT},     Entry{67, KEY_KPASTERISK},
    Entry{69, KEY_KPPLUS},     Entry{71, KEY_NUMLOCK},   Entry{72, KEY_VOLUMEUP},
    Entry{73, KEY_VOLUMEDOWN}, Entry{74, KEY_MUTE},      Entry{75, KEY_KPSLASH},
    Entry{76, KEY_KPENTER},    Entry{78, KEY_KPMINUS},   Entry{79, KEY_F18},
    Entry{80, KEY_F19},        Entry{81, KEY_KPEQUAL},   Entry{82, KEY_KP0},
    Entry{83, KEY_KP1},        Entry{84, KEY_KP2},       Entry{85, KEY_KP3},
    Entry{86, KEY_KP4},        Entry{87, KEY_KP5},       Entry{88, KEY_KP6},
    Entry{89, KEY_KP7},        Entry{90, KEY_F20},       Entry{91, KEY_KP8},
    Entry{92, KEY_KP9},        Entry{96, KEY_F5},        Entry{97, KEY_F6},
    Entry{98, KEY_F7},         Entry{99, KEY_F3},        Entry{100, KEY_F8},
    Entry{101, KEY_F9},        Entry{103, KEY_F11},      Entry{105, KEY_F13},
    Entry{106, KEY_F16},       Entry{107, KEY_F14},      Entry{109, KEY_F10},
    Entry{111, KEY_F12},       Entry{113, KEY_F15},      Entry{114, KEY_INSERT},
    Entry{115, KEY_HOME},      Entry{116, KEY_PAGEUP},   Entry{117, KEY_DELETE},
    Entry{118, KEY_F4},        Entry{119, KEY_END},      Entry{120, KEY_F2},
    Entry{121, KEY_PAGEDOWN},  Entry{122, KEY_F1},       Entry{123, KEY_LEFT},
    Entry{124, KEY_RIGHT},     Entry{125, KEY_DOWN},     Entry{126, KEY_UP},
};


using Bit = std::pair<std::uint64_t, std::uint64_t>;  // earlier modifier bit, event flag

// These four bits are the ones carried over; any other bit in the stored number is dropped.
constexpr std::array legacyModifiers{
    Bit{0x20000, EventFlag::shift},
    Bit{0x40000, EventFlag::control},
    Bit{0x80000, EventFlag::alt},
    Bit{0x100000, EventFlag::super},
};

// Adds the flag of each table bit found in the number. For example, 0x120000 contains 0x100000 and
// 0x20000, so it gives super and shift together; 0 gives no flags.
std::uint64_t modifiersOf(std::int64_t legacy) {
    std::uint64_t modifiers = 0;
    for (const auto& [bit, flag] : legacyModifiers) {
        if ((static_cast<std::uint64_t>(legacy) & bit) != 0) modifiers |= flag;
    }
    return modifiers;
}

// Choosing a combination stored key 0 before any was recorded, with no modifiers; the
// recorder never takes a key without one.
std::optional<std::uint16_t> keyOf(std::int64_t legacy, std::uint64_t modifiers) {
    // Both must be zero: key number 0 with shift goes on to the table and becomes KEY_A. The
    // modifiers are the translated flags, so a stored number with none of the four known bits
    // counts as having none.
    if (legacy == 0 && modifiers == 0) return std::nullopt;
    const auto* entry = std::ranges::find(legacyKeys, legacy, &Entry::first);
    // Numbers the table skips, such as 52 or 66, and those beyond its range, negative ones
    // included, give no key rather than a wrong one.
    if (entry == legacyKeys.end()) return std::nullopt;
    return entry->second;
}

}  // namespace

void LegacyHotkeyMigration::run(PreferencesStore& preferences) {
    // One stored number is enough to go on. With neither, the combination kept in the present form
    // is left untouched.
    if (!preferences.hasStoredValue(keyCodeKey) && !preferences.hasStoredValue(modifiersKey)) return;
    const std::uint64_t modifiers = modifiersOf(preferences.integer(modifiersKey));
    const auto keyCode = keyOf(preferences.integer(keyCodeKey), modifiers);
    // Writes the combination alone, so the kind of trigger the user chose is not changed here. An
    // absent key is passed on as absent while the modifiers are still saved.
    HotkeySettings::saveCombination(preferences, modifiers, keyCode);
    // Removed only after the save, since these numbers are the source of what was just written.
    preferences.remove(keyCodeKey);
    preferences.remove(modifiersKey);
    logger().notice("hotkey: the custom combination an earlier release stored was carried over{}",
                    keyCode ? "" : ", without a key");
}

}  // namespace tessora
