#pragma once

#include <string_view>

// Every key the program reads or writes in its preferences, with its kind and its answer
// when absent. Only the first three have registered defaults (see DefaultPreferences.h).
namespace tessora::PreferenceKey {

// Boolean, true (registered): automatic layout switching and the punctuation slip fix.
inline constexpr std::string_view autoSwitchEnabled = "autoSwitchEnabled";
// Array of strings, empty (registered): ids of the applications in which the program does
// nothing. The stored name is older than the program on this platform; files keep it.
inline constexpr std::string_view excludedApplicationIDs = "excludedBundleIDs";
// String, "option" (registered): "option" (the Alt tap), "doubleOption" (two Alt taps), "fn"
// or "combo". Stored files keep these values.
inline constexpr std::string_view hotkeyTriggerType = "hotkeyTriggerType";
// Array of strings, empty: the custom hotkey's modifiers, of "Shift", "Control", "Alt", "Super".
inline constexpr std::string_view hotkeyCustomModifierNames = "hotkeyCustomModifierNames";
// Integer, none: the custom hotkey's key, by its Linux key code; absent until one is recorded.
inline constexpr std::string_view hotkeyCustomKeyCodeEvdev = "hotkeyCustomKeyCodeEvdev";
// Integers written by earlier releases, in numbers of their own: the custom hotkey's
// modifier bits and key. Read once, rewritten as the two keys above, and removed.
inline constexpr std::string_view hotkeyCustomModifiers = "hotkeyCustomModifiers";
inline constexpr std::string_view hotkeyCustomKeyCode = "hotkeyCustomKeyCode";
// Boolean, false: the user paused the program from the tray menu.
inline constexpr std::string_view tessoraPaused = "tessoraPaused";
// Boolean, none registered: written true when the launch-at-login manager first finds it absent.
inline constexpr std::string_view launchAtLogin = "launchAtLogin";
// Dictionary, empty: application id → (input source id → vote count).
inline constexpr std::string_view appLayoutMemory = "appLayoutMemory";
// Boolean, false: the one-time import from the former container has run.
inline constexpr std::string_view sandboxMigrationDone = "sandboxMigrationDone";
// Array of strings, empty: legacy never-rewrite words, imported once by the learned dictionary.
inline constexpr std::string_view neverTouchWords = "neverTouchWords";

}  // namespace tessora::PreferenceKey
