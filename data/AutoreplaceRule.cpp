/*
 * Compares autoreplace rules, and finds and names control characters in a replacement. The search
 * returns the first such character, which the description then turns into words for a message.
 */
#include "data/AutoreplaceRule.h"

#include "support/Unicode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace tessora {

namespace {

// Covers U+0000 to U+001F and U+007F to U+009F; the no-break space U+00A0 is already allowed.
bool isControlCharacter(char32_t scalar) { return scalar < 0x20 || (scalar >= 0x7F && scalar < 0xA0); }

// The keys XKB types for these characters.
std::string_view keyName(char32_t character) {
    switch (character) {
    case U'\b': return "Backspace";
    case U'\t': return "Tab";
    case U'\n': return "Line break";
    case U'\r': return "Return";
    case U'\x1B': return "Escape";
    case U'\x7F': return "Delete";
    default: return {};
    }
}

}  // namespace

bool AutoreplaceRule::operator==(const AutoreplaceRule& other) const {
    // Texts match by canonical equivalence, so é as one code point equals e with a combining
    // accent.
    return id == other.id && caseSensitive == other.caseSensitive && enabled == other.enabled &&
           Unicode::canonicallyEqual(trigger, other.trigger) &&
           Unicode::canonicallyEqual(replacement, other.replacement);
}

std::optional<char32_t> AutoreplaceRule::firstControlCharacter(std::string_view replacement) {
    // Decoded first because UTF-8 continuation bytes, 0x80 to 0xBF, would look like control
    // characters if tested singly.
    const std::u32string scalars = Unicode::scalars(replacement);
    const auto found = std::ranges::find_if(scalars, isControlCharacter);
    if (found == scalars.end()) return std::nullopt;
    return *found;
}

std::string AutoreplaceRule::describeControlCharacter(char32_t character) {
    const std::string codePoint = fmt::format("U+{:04X}", static_cast<std::uint32_t>(character));
    const std::string_view key = keyName(character);
    // A tab gives "Tab (U+0009)", while U+0001 has no key name and gives the code point alone.
    return key.empty() ? codePoint : fmt::format("{} ({})", key, codePoint);
}

}  // namespace tessora
