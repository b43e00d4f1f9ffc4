#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessora {

// Text typed character by character, each with the key that types it.
struct TypeText {
    std::string text;
    bool operator==(const TypeText&) const = default;
};

// One key pressed while the modifier keys are held down around it. The key is a key code,
// or a character whose key is looked up in the layouts when the script plays: shortcuts
// go by key position.
struct PressKey {
    std::vector<std::uint16_t> modifiers;
    std::variant<std::uint16_t, std::string> key;
    bool operator==(const PressKey&) const = default;
};

// A modifier key pressed and released on its own, taps times in a row.
struct TapModifier {
    std::uint16_t keyCode = 0;
    int taps = 1;
    bool operator==(const TapModifier&) const = default;
};

// A click in the front application's field that leaves the caret where it is.
struct ClickField {
    bool operator==(const ClickField&) const = default;
};

// Virtual time moves on, running what falls due.
struct Wait {
    std::uint64_t milliseconds = 0;
    bool operator==(const Wait&) const = default;
};

// Secure input engaged by the front application, or released.
struct SetSecureInput {
    bool engaged = false;
    bool operator==(const SetSecureInput&) const = default;
};

using KeyAction = std::variant<TypeText, PressKey, TapModifier, ClickField, Wait, SetSecureInput>;

// What a user does at the simulated keyboard, written as text: characters are typed as
// they are, "{name}" is a special key, a modifier tap, a chord such as "{ctrl+shift+z}",
// a click, a wait or a secure-input change, and "{{" is a literal brace. Names ignore
// letter case.
class KeyScript {
public:
    // None, with error set to one line naming the offending piece, for a script that
    // does not read.
    static std::optional<KeyScript> parse(std::string_view keys, std::string& error);

    const std::vector<KeyAction>& actions() const { return actions_; }

private:
    std::vector<KeyAction> actions_;
};

}  // namespace tessora
