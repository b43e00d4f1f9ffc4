#pragma once

#include "layouts/CharacterMap.h"

#include <string>
#include <string_view>

namespace tessora {

// How one character goes through a map: as a key of the map, or, failing that, through
// the first character of its lower case, upper-cased again after mapping.
class CharacterMapping {
public:
    // Appends the mapped character to out and answers true, or answers false and leaves
    // out as it was.
    static bool appendMapped(std::string_view character, const CharacterMap& map, std::string& out);

private:
    static const std::string* find(std::string_view character, const CharacterMap& map);
};

}  // namespace tessora
