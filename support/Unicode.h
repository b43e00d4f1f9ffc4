#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// The Unicode operations the program needs, over ICU. Text is UTF-8; a "character" is an
// extended grapheme cluster. Case mappings are the full, locale-independent ones.
class Unicode {
public:
    static std::vector<std::string> graphemes(std::string_view text);
    static std::size_t graphemeCount(std::string_view text);
    static std::string firstGrapheme(std::string_view text);
    static std::string lastGrapheme(std::string_view text);

    static std::string toLower(std::string_view text);
    static std::string toUpper(std::string_view text);
    // Each scalar in the other case by its simple mapping; scalars without case stay.
    static std::string swapCase(std::string_view text);

    // Scalar tests. Letter: general category L*. Number: N*. Punctuation: P*.
    // Control: Cc or Cf. Uppercase: the Uppercase property. White space: White_Space.
    static bool isLetter(char32_t scalar);
    static bool isNumber(char32_t scalar);
    static bool isPunctuation(char32_t scalar);
    static bool isControl(char32_t scalar);
    static bool isUppercase(char32_t scalar);
    static bool isWhiteSpace(char32_t scalar);

    // Canonically equivalent texts (é precomposed and e + combining acute) are equal.
    static bool canonicallyEqual(std::string_view a, std::string_view b);
    // The NFC form, the one canonical spelling used for keys of maps and sets.
    static std::string normalized(std::string_view text);

    // Invalid UTF-8 sequences become U+FFFD.
    static std::u32string scalars(std::string_view text);
    static std::string withValidUtf8(std::string_view text);
    static std::u16string toUtf16(std::string_view text);
    static std::string fromUtf16(std::u16string_view text);
    static std::string fromScalar(char32_t scalar);

    // Trims White_Space scalars (line breaks included) from both ends.
    static std::string_view trimmed(std::string_view text);
    // Trims, from both ends, the scalars for which trim holds.
    static std::string_view trimmedWhere(std::string_view text, bool (*trim)(char32_t scalar));
};

}  // namespace tessora
