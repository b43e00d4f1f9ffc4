/*
 * Converts text between keyboard layouts by looking up each character in a map from one layout to
 * the other. The static functions do the work on a map or layouts handed to them; the members
 * first ask the layout provider which layouts to use. Counting Russian and ASCII letters tells
 * which layout typed a text and which way a mixed text should go. Restoring punctuation is a
 * separate step that runs after mapping and needs the typed text as well.
 */
#include "layouts/LayoutConverter.h"

#include "layouts/CharacterMapping.h"
#include "layouts/SystemInputSourceProvider.h"
#include "support/GraphemeCursor.h"
#include "support/Unicode.h"

#include <vector>

namespace tessora {

namespace {

// Ё and ё need their own tests because they lie outside the contiguous range from А to я.
bool isRussianLetter(char32_t scalar) {
    return scalar == U'\u0401' || scalar == U'\u0451' || (scalar >= U'\u0410' && scalar <= U'\u044F');
}

bool isAsciiLetter(char32_t scalar) {
    return (scalar >= U'A' && scalar <= U'Z') || (scalar >= U'a' && scalar <= U'z');
}

bool startsWithLetter(const std::string& character) {
    const std::u32string scalars = Unicode::scalars(character);
    return !scalars.empty() && Unicode::isLetter(scalars.front());
}

}  // namespace

ScriptLetterCounts ScriptLetterCounts::of(std::string_view text) {
    ScriptLetterCounts counts;
    for (const char32_t scalar : Unicode::scalars(text)) {
        counts.cyrillic += isRussianLetter(scalar);
        counts.latin += isAsciiLetter(scalar);
    }
    return counts;
}

const std::unordered_set<std::string_view>& LayoutConverter::layoutPunctuation() {
    // Built once on first use; the views point at string literals, which live as long as the
    // program.
    static const std::unordered_set<std::string_view> characters{
        "[", "]", "{", "}", ";", ":", "'", "\"", ",", ".", "<", ">", "`", "~", "\u00A7", "\u00B1"};
    return characters;
}

std::string LayoutConverter::mapCharacters(std::string_view text, const CharacterMap& map) {
    std::string output;
    // Leaves room for one-byte Latin letters that become two-byte Cyrillic ones.
    output.reserve(text.size() * 2);
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) {
        if (!CharacterMapping::appendMapped(*character, map, output)) output += *character;
    }
    return output;
}

std::string LayoutConverter::mapCharacters(std::string_view text, const CharacterMap& map, bool capsLockOn) {
    if (!capsLockOn) return mapCharacters(text, map);
    // A symbol such as ";" has no case, so the first swap leaves it alone; only the second swap
    // can raise the letter it becomes. ";T" is read as ";t", maps to "же" and ends as "ЖЕ".
    return Unicode::swapCase(mapCharacters(Unicode::swapCase(text), map));
}

std::string LayoutConverter::restoreTrailingPunctuation(std::string_view typed, std::string_view converted) {
    const std::vector<std::string> typedCharacters = Unicode::graphemes(typed);
    std::vector<std::string> result = Unicode::graphemes(converted);
    // Characters are paired by position, so a conversion that changed their number is returned
    // untouched.
    if (typedCharacters.size() != result.size()) return std::string(converted);
    for (std::size_t i = result.size(); i-- > 0;) {
        const bool stopOrComma = typedCharacters[i] == "." || typedCharacters[i] == ",";
        // Walks back from the end and stops at the first character that is not a typed stop or
        // comma, or that became a letter. "руддщ." maps to "hello/" and gets its full stop back,
        // while a stop that became "ю" stays a letter. Marks further inside keep their conversion.
        if (!stopOrComma || startsWithLetter(result[i])) break;
        result[i] = typedCharacters[i];
    }
    std::string joined;
    for (const std::string& character : result) joined += character;
    return joined;
}

std::optional<KeyboardInputSourceInfo> LayoutConverter::detectLayout(std::string_view text,
                                                                     const KeyboardInputSourceInfo& cyrillicLayout,
                                                                     const KeyboardInputSourceInfo& latinLayout) {
    const ScriptLetterCounts counts = ScriptLetterCounts::of(text);
    if (counts.cyrillic > 0 && counts.latin == 0) return cyrillicLayout;
    if (counts.latin > 0 && counts.cyrillic == 0) return latinLayout;
    // Text with letters of both scripts, or of neither, names no layout.
    return std::nullopt;
}

std::optional<ConversionResult> LayoutConverter::convert(std::string_view text) const {
    // Text of whitespace alone is refused before a layout pair is asked for.
    if (Unicode::trimmed(text).empty()) return std::nullopt;
    const auto selection = layoutProvider_.layoutSelection();
    if (!selection) return std::nullopt;
    return selection->pair.convert(text);
}

std::optional<ConversionResult> LayoutConverter::convertMixedScript(std::string_view text) const {
    const ScriptLetterCounts counts = ScriptLetterCounts::of(text);
    if (counts.cyrillic == 0 || counts.latin == 0) return std::nullopt;
    const auto latin = layoutProvider_.latinLayout();
    const auto cyrillic = layoutProvider_.cyrillicLayout();
    if (!latin || !cyrillic) return std::nullopt;
    // The script with fewer letters is the one converted: one Cyrillic letter among three Latin
    // ones goes to Latin. The strict comparison is what sends a tie to Cyrillic.
    const bool towardsLatin = counts.cyrillic < counts.latin;
    const KeyboardInputSourceInfo& from = towardsLatin ? *cyrillic : *latin;
    const KeyboardInputSourceInfo& to = towardsLatin ? *latin : *cyrillic;
    const auto maps = layoutProvider_.inputSourceProvider().characterMaps(from, to);
    return ConversionResult{mapCharacters(text, maps->aToB), to};
}

}  // namespace tessora
