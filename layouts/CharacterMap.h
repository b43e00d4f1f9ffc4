#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tessora {

struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Character to character, both one grapheme cluster in NFC. Looked up by string_view so
// that the per-word paths do not allocate for a lookup.
using CharacterMap = std::unordered_map<std::string, std::string, TransparentStringHash, std::equal_to<>>;

// The two maps between layouts A and B: what the key that types a character in one
// layout types in the other, in the same modifier state.
struct CharacterMaps {
    CharacterMap aToB;
    CharacterMap bToA;
};

}  // namespace tessora
