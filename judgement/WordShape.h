#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// What a finished word and its conversion are made of, asked without any lexicon, table or
// dictionary. A character is a grapheme cluster; it counts as a letter, a number or an
// upper-case letter when its first scalar does, so a letter with combining marks is a letter.
class WordShape {
public:
    static bool isLetter(std::string_view character);
    static bool isNumber(std::string_view character);
    static bool isUppercase(std::string_view character);
    static bool isPunctuation(std::string_view character);

    // The letters of the text, in order, joined.
    static std::string letters(std::string_view text);
    static std::size_t letterCount(std::string_view text);
    // The text up to and including its last letter; empty when it has none.
    static std::string_view stripTrailingNonLetters(std::string_view text);
    // The text after the opening punctuation it starts with: quotes, brackets, « „ “.
    static std::string_view stripOpeningPunctuation(std::string_view text);
    // The text ends in a symbol seldom written after a word that a Cyrillic layout has on a
    // letter key: ` ~ [ { <.
    static bool endsInLetterKeySymbol(std::string_view text);
    // The pieces between hyphens, empty ones dropped.
    static std::vector<std::string_view> hyphenParts(std::string_view text);
    // The text cut after each run of slashes: ghbdtn/rfr// gives ghbdtn/ and rfr//.
    static std::vector<std::string_view> slashedWords(std::string_view text);

    // Letters, hyphens and the punctuation Latin layouts put on Cyrillic letter keys only,
    // then any slashes, at least one letter, and not a domain name.
    static bool isCandidateWord(std::string_view word);
    // ASCII letters, digits, full stops and hyphens, non-empty labels, and a known
    // top-level domain last.
    static bool looksLikeDomain(std::string_view text);
    // The conversion is a word: it may keep as many trailing non-letters as the typed word
    // had, and end in the sentence punctuation its own layout types on keys that are
    // letters on the other (hello, typed as руддщб), but otherwise holds only letters,
    // apostrophes and hyphens, and starts with a letter.
    static bool isCleanConversion(std::string_view converted, std::string_view original);
    // A part of three letters or more, not all capitals, with a capital after its first
    // letter (iPhone). Caps Lock is the caller's business.
    static bool hasInnerCapital(std::string_view word);
    // All capitals typed (VS) for a conversion of two to four letters.
    static bool isCapitalsToShortWord(std::string_view original, std::string_view converted);
    // The conversion with Shift held over two keys read as one capital: a word typed as a
    // quote key and a capital before small letters ("Nj) whose conversion starts with two
    // capitals (ЭТо) has the second in small (Это). Any other conversion is returned as is.
    static std::string withCarriedShiftUndone(std::string_view original, std::string converted);
    // Letters, apostrophes (' and ’) and hyphens.
    static std::size_t wordCharacterCount(std::string_view text);
};

}  // namespace tessora
