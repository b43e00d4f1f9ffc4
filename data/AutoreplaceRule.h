#pragma once

#include "data/Uuid.h"

#include <string>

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
};

}  // namespace tessora
