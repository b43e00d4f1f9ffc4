#pragma once

#include "data/Uuid.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// A trigger word and the text typed in its place. Its identity is id.
struct AutoreplaceRule {
    Uuid id{};
    std::string trigger{};      // trimmed of white space and line breaks
    std::string replacement{};  // exactly as entered
    bool caseSensitive = false;  // false: any letter case of the trigger fires the rule
    bool enabled = true;

    // All five fields equal; canonically equivalent texts are equal.
    bool operator==(const AutoreplaceRule& other) const;

    // The first control character of the text (U+0000–U+001F, U+007F–U+009F): the
    // replacement is typed, and such a character reaches the application as a key
    // (Backspace, Tab, Return, Escape, Delete) that edits or sends the text around it.
    static std::optional<char32_t> firstControlCharacter(std::string_view replacement);
    // "Backspace (U+0008)", or "U+0001" for a control character with no key of its own.
    static std::string describeControlCharacter(char32_t character);
};

}  // namespace tessora
