#pragma once

#include <string_view>

namespace tessora {

class PreferencesStore;

// Earlier releases stored the custom hotkey's key and modifiers in numbers of their own,
// which no Linux keyboard speaks. Once, before the hotkey is
// read, this rewrites them as the hotkey settings keep them now and removes the numbers.
// A combination recorded with the key those numbers called 0 (A) is kept: only one
// without modifiers was never recorded.
class LegacyHotkeyMigration {
public:
    // The stored names are kept so that a file an earlier release writes again is
    // carried over again.
    static constexpr std::string_view modifiersKey = "hotkeyCustomModifiers";
    static constexpr std::string_view keyCodeKey = "hotkeyCustomKeyCode";

    static void run(PreferencesStore& preferences);
};

}  // namespace tessora
