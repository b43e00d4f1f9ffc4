/*
 * Answers questions about the form of a word by walking its grapheme clusters, with no state
 * between calls. The single-character tests look at the first scalar of a cluster, and the
 * whole-word checks are built from them. Functions that return string views point into the
 * caller's text, so that text must outlive the result. The checks that take both a typed word and
 * its conversion compare them by character, not by byte, because a Latin letter and its Cyrillic
 * counterpart differ in UTF-8 length.
 */
#include "judgement/WordShape.h"

#include "judgement/Lexicons.h"
#include "layouts/LayoutConverter.h"
#include "support/GraphemeCursor.h"
#include "support/Unicode.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace tessora {

namespace {

// Empty input gives 0 and ill-formed UTF-8 gives U+FFFD; neither is a letter, so the tests built
// on this need no error path.
char32_t firstScalar(std::string_view character) {
    if (character.empty()) return 0;
    int32_t offset = 0;
    UChar32 scalar;
    U8_NEXT_OR_FFFD(character.data(), offset, static_cast<int32_t>(character.size()), scalar);
    return static_cast<char32_t>(scalar);
}

// The views point into the text, so it must stay alive and unchanged while they are used.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) out.push_back(*character);
    return out;
}

// Ukrainian writes its apostrophe as ' or ’, or as the modifier letter ʼ, which Unicode
// counts as a letter but the word does not.
constexpr char32_t modifierApostrophe = U'\u02BC';

bool isApostropheOrHyphen(std::string_view character) {
    return character == "'" || character == "\u2019" || character == "\u02BC" || character == "-";
}

bool isDomainScalar(char32_t scalar) {
    return (scalar >= U'a' && scalar <= U'z') || scalar == U'.' || scalar == U'-' || Unicode::isNumber(scalar);
}

}  // namespace

bool WordShape::isLetter(std::string_view character) {
    const char32_t scalar = firstScalar(character);
    return scalar != modifierApostrophe && Unicode::isLetter(scalar);
}
bool WordShape::isNumber(std::string_view character) {
    return Unicode::isNumber(firstScalar(character));
}
bool WordShape::isUppercase(std::string_view character) {
    return Unicode::isUppercase(firstScalar(character));
}
bool WordShape::isPunctuation(std::string_view character) {
    return Unicode::isPunctuation(firstScalar(character));
}

std::string WordShape::letters(std::string_view text) {
    std::string out;
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) {
        if (isLetter(*character)) out += *character;
    }
    return out;
}

std::size_t WordShape::letterCount(std::string_view text) {
    std::size_t count = 0;
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) count += isLetter(*character);
    return count;
}

// The end moves past each letter found, so inner symbols survive and only the tail goes: "don't!"
// gives "don't".
std::string_view WordShape::stripTrailingNonLetters(std::string_view text) {
    std::size_t end = 0;
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) {
        if (isLetter(*character)) end = static_cast<std::size_t>(character->data() - text.data()) + character->size();
    }
    return text.substr(0, end);
}

bool WordShape::endsInLetterKeySymbol(std::string_view text) {
    constexpr std::array<std::string_view, 5> symbols{"`", "~", "[", "{", "<"};
    const std::string last = Unicode::lastGrapheme(text);
    return std::find(symbols.begin(), symbols.end(), last) != symbols.end();
}

std::string_view WordShape::stripOpeningPunctuation(std::string_view text) {
    constexpr std::array<std::string_view, 11> opening{"\"", "'", "`", "(", "[", "{", "<", "«", "„", "“", "‘"};
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) {
        if (std::find(opening.begin(), opening.end(), *character) == opening.end()) {
            return text.substr(static_cast<std::size_t>(character->data() - text.data()));
        }
    }
    // Reached when the text is empty or holds opening punctuation only; callers test for this
    // empty result to recognise such text.
    return {};
}

std::vector<std::string_view> WordShape::hyphenParts(std::string_view text) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        // A missing hyphen gives npos, which is clamped to the length so that the last piece takes
        // the rest. "a--b" gives "a", then an empty piece that is skipped, then "b".
        const std::size_t hyphen = std::min(text.find('-'), text.size());
        if (hyphen > 0) parts.push_back(text.substr(0, hyphen));
        text.remove_prefix(std::min(hyphen + 1, text.size()));
    }
    return parts;
}

std::vector<std::string_view> WordShape::slashedWords(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t slash = std::min(text.find('/'), text.size());
        // The cut falls after the whole run of slashes, so "a//b" gives "a//" and "b". Text that
        // starts with a slash gives that run as a piece of its own. The pieces joined give the
        // text back, and each is non-empty, so the loop ends.
        const std::size_t end = std::min(text.find_first_not_of('/', slash), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

bool WordShape::isCandidateWord(std::string_view word) {
    // The Cyrillic layouts' full stop is on the Latin slash key (ghbdtn/ is привет.).
    while (word.size() > 1 && word.back() == '/') word.remove_suffix(1);
    bool hasLetter = false;
    GraphemeCursor cursor(word);
    while (const auto character = cursor.next()) {
        const bool letter = isLetter(*character);
        hasLetter = hasLetter || letter;
        // Trailing slashes are already gone, so one still here stands inside the word and refuses
        // it, as in "and/or". Digits refuse it too.
        if (!letter && *character != "-" && !LayoutConverter::layoutPunctuation().contains(*character)) return false;
    }
    return hasLetter && !looksLikeDomain(word);
}

bool WordShape::looksLikeDomain(std::string_view text) {
    const std::string lower = Unicode::toLower(text);
    const std::u32string scalars = Unicode::scalars(lower);
    if (!std::all_of(scalars.begin(), scalars.end(), isDomainScalar)) return false;
    const std::size_t lastStop = lower.rfind('.');
    if (lastStop == std::string::npos) return false;
    // A full stop at either end or two in a row leaves a label empty, so "hello." is a word with
    // its stop and not a domain.
    const bool emptyLabel = lower.front() == '.' || lower.back() == '.' || lower.find("..") != std::string::npos;
    return !emptyLabel && isTopLevelDomain(std::string_view(lower).substr(lastStop + 1));
}

bool WordShape::isCleanConversion(std::string_view converted, std::string_view original) {
    const std::vector<std::string_view> typed = characters(original);
    const auto lastLetter = std::find_if(typed.rbegin(), typed.rend(), isLetter);
    // Counts the characters after the last typed letter; with no letter at all the search reaches
    // the end and this is the full length.
    const auto trailing = static_cast<std::size_t>(lastLetter - typed.rbegin());

    std::vector<std::string_view> rest = characters(converted);
    // Drops at most as many non-letters as were typed at the end, and stops early at a letter,
    // since a typed symbol may have become one.
    for (std::size_t dropped = 0; dropped < trailing && !rest.empty() && !isLetter(rest.back()); ++dropped) {
        rest.pop_back();
    }
    constexpr std::string_view sentencePunctuation = ".,;:!?'\"";
    // Handles marks that were typed as letters: руддщб ends in a letter, so the loop above drops
    // nothing, and here "hello," loses its comma. One character is kept so that the checks below
    // have something to judge.
    while (rest.size() > 1 && rest.back().size() == 1 && sentencePunctuation.find(rest.back()) != std::string_view::npos) {
        rest.pop_back();
    }
    if (rest.empty() || !isLetter(rest.front())) return false;
    return std::all_of(rest.begin(), rest.end(), [](std::string_view character) {
        return isLetter(character) || isApostropheOrHyphen(character);
    });
}

bool WordShape::hasInnerCapital(std::string_view word) {
    for (const std::string_view part : hyphenParts(word)) {
        // The views in partLetters point into this string, so it needs a name and must live as
        // long as they do.
        const std::string joined = letters(part);
        const std::vector<std::string_view> partLetters = characters(joined);
        // Each hyphenated part is judged alone: "Foo-Bar" passes because both capitals come first
        // in their part, while a part such as "USA" is skipped as all capitals.
        if (partLetters.size() < 3 || std::all_of(partLetters.begin(), partLetters.end(), isUppercase)) continue;
        if (std::any_of(partLetters.begin() + 1, partLetters.end(), isUppercase)) return true;
    }
    return false;
}

bool WordShape::isCapitalsToShortWord(std::string_view original, std::string_view converted) {
    const std::string typedLetters = letters(original);
    if (typedLetters.empty() || Unicode::toUpper(typedLetters) != typedLetters) return false;
    // Letters without case equal both their upper and lower forms, so they would otherwise count
    // as capitals.
    if (Unicode::toLower(typedLetters) == typedLetters) return false;
    const std::size_t convertedLetters = letterCount(converted);
    return convertedLetters >= 2 && convertedLetters <= 4;
}

std::string WordShape::withCarriedShiftUndone(std::string_view original, std::string converted) {
    const std::vector<std::string_view> typed = characters(original);
    const std::vector<std::string_view> out = characters(converted);
    // The tests below match characters by position, which means something only when both sides
    // have the same number of them.
    if (typed.size() < 3 || out.size() != typed.size()) return converted;
    // The first typed character is never empty here, so stripping it to nothing proves that it is
    // an opening quote or bracket.
    const bool quoteThenCapital = stripOpeningPunctuation(typed[0]).empty() && isUppercase(typed[1]);
    // The letter count demands a letter after the capital; a quote, one capital and a full stop do
    // not qualify.
    const bool smallAfter = std::none_of(typed.begin() + 2, typed.end(), isUppercase) && letterCount(original) > 1;
    const bool twoCapitals = isLetter(out[0]) && isUppercase(out[0]) && isUppercase(out[1]);
    if (!quoteThenCapital || !smallAfter || !twoCapitals) return converted;
    // Offsets are in bytes, and the lower-case copy is made before the replacement changes the
    // string the views point into. In ЭТо the second letter starts at byte 2 and is 2 bytes long.
    const std::size_t at = static_cast<std::size_t>(out[1].data() - converted.data());
    const std::size_t length = out[1].size();
    return converted.replace(at, length, Unicode::toLower(out[1]));
}

std::size_t WordShape::wordCharacterCount(std::string_view text) {
    std::size_t count = 0;
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) count += isLetter(*character) || isApostropheOrHyphen(*character);
    return count;
}

}  // namespace tessora
