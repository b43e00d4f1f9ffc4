/*
 * Works on UTF-8 text by three routes: case mapping and normalization go through an ICU UTF-16
 * string and back, scalar conversions and trimming step over the code units with ICU macros, and
 * the grapheme functions pull clusters from a GraphemeCursor. In the first two routes malformed
 * input turns into U+FFFD instead of raising an error. No state is kept between calls.
 */
#include "support/Unicode.h"

#include "support/GraphemeCursor.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace tessora {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// ICU takes offsets and lengths as int32_t, so a text must stay below 2 GiB.
int32_t length(std::string_view text) { return static_cast<int32_t>(text.size()); }

icu::UnicodeString decode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), length(text)));
}

std::string encode(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Surrogates, D800 to DFFF, lie inside the code point range but have no valid UTF-8 form.
bool isScalarValue(char32_t scalar) { return scalar <= 0x10FFFF && !U_IS_SURROGATE(scalar); }

// The mask has one bit for each general category, so a single test covers a whole group, such as
// Lu, Ll, Lt, Lm and Lo for letters.
bool hasCategory(char32_t scalar, uint32_t categoryMask) {
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & categoryMask) != 0;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

template <class Visit>
void forEachScalar(std::string_view text, Visit&& visit) {
    for (int32_t offset = 0; offset < length(text);) {
        UChar32 scalar;
        // Moves offset past at least one byte even on a malformed sequence, which is what ends the
        // loop.
        U8_NEXT_OR_FFFD(text.data(), offset, length(text), scalar);
        visit(static_cast<char32_t>(scalar));
    }
}

}  // namespace

std::vector<std::string> Unicode::graphemes(std::string_view text) {
    std::vector<std::string> clusters;
    GraphemeCursor cursor(text);
    while (const auto cluster = cursor.next()) clusters.emplace_back(*cluster);
    return clusters;
}

std::size_t Unicode::graphemeCount(std::string_view text) {
    std::size_t count = 0;
    GraphemeCursor cursor(text);
    while (cursor.next()) ++count;
    return count;
}

std::string Unicode::firstGrapheme(std::string_view text) {
    GraphemeCursor cursor(text);
    // Empty text has no first cluster and gives an empty string.
    return std::string(cursor.next().value_or(std::string_view()));
}

std::string Unicode::lastGrapheme(std::string_view text) {
    std::string_view last;
    GraphemeCursor cursor(text);
    while (const auto cluster = cursor.next()) last = *cluster;
    return std::string(last);
}

std::string Unicode::toLower(std::string_view text) {
    // The root locale keeps the result the same on every system; under Turkish rules "I" would
    // become a dotless "ı".
    return encode(decode(text).toLower(icu::Locale::getRoot()));
}

std::string Unicode::toUpper(std::string_view text) {
    // The full mapping can lengthen the text: "ß" becomes "SS".
    return encode(decode(text).toUpper(icu::Locale::getRoot()));
}

std::string Unicode::swapCase(std::string_view text) {
    const icu::UnicodeString source = decode(text);
    icu::UnicodeString swapped;
    // Steps by code point, so the trailing half of a surrogate pair is not visited as a character
    // of its own.
    for (int32_t i = 0; i < source.length(); i = source.moveIndex32(i, 1)) {
        const UChar32 point = source.char32At(i);
        // One scalar gives one scalar here: "ß" is lowercase but has no simple uppercase, so it
        // stays, where toUpper writes "SS".
        swapped.append(u_isULowercase(point) ? u_toupper(point) : u_tolower(point));
    }
    return encode(swapped);
}

bool Unicode::isLetter(char32_t scalar) { return hasCategory(scalar, U_GC_L_MASK); }
bool Unicode::isNumber(char32_t scalar) { return hasCategory(scalar, U_GC_N_MASK); }
bool Unicode::isPunctuation(char32_t scalar) { return hasCategory(scalar, U_GC_P_MASK); }
bool Unicode::isControl(char32_t scalar) { return hasCategory(scalar, U_GC_CC_MASK | U_GC_CF_MASK); }

bool Unicode::isUppercase(char32_t scalar) {
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_UPPERCASE);
}

bool Unicode::isWhiteSpace(char32_t scalar) { return u_isUWhiteSpace(static_cast<UChar32>(scalar)); }

bool Unicode::canonicallyEqual(std::string_view a, std::string_view b) {
    // Equal bytes settle it without normalizing. Otherwise "é" as C3 A9 and as 65 CC 81 both
    // normalize to C3 A9 and match.
    return a == b || normalized(a) == normalized(b);
}

std::string Unicode::normalized(std::string_view text) {
    // Map keys are mostly ASCII, which is already in NFC.
    if (isAscii(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // If ICU cannot supply its NFC data the text comes back as it was, so equivalent spellings
    // then stay distinct.
    if (U_FAILURE(status)) return std::string(text);
    const icu::UnicodeString result = nfc->normalize(decode(text), status);
    return U_SUCCESS(status) ? encode(result) : std::string(text);
}

std::u32string Unicode::scalars(std::string_view text) {
    std::u32string out;
    forEachScalar(text, [&](char32_t scalar) { out.push_back(scalar); });
    return out;
}

std::string Unicode::withValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachScalar(text, [&](char32_t scalar) { out += fromScalar(scalar); });
    return out;
}

std::u16string Unicode::toUtf16(std::string_view text) {
    std::u16string out;
    forEachScalar(text, [&](char32_t scalar) {
        if (U_IS_BMP(scalar)) {
            out.push_back(static_cast<char16_t>(scalar));
        } else {
            // A scalar above U+FFFF takes two units: U+1F600 becomes D83D DE00.
            out.push_back(static_cast<char16_t>(U16_LEAD(scalar)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(scalar)));
        }
    });
    return out;
}

std::string Unicode::fromUtf16(std::u16string_view text) {
    std::string out;
    const auto size = static_cast<int32_t>(text.size());
    for (int32_t offset = 0; offset < size;) {
        UChar32 scalar;
        // Joins a surrogate pair into one scalar; an unpaired surrogate is read as U+FFFD.
        U16_NEXT_OR_FFFD(text.data(), offset, size, scalar);
        out += fromScalar(static_cast<char32_t>(scalar));
    }
    return out;
}

std::string Unicode::fromScalar(char32_t scalar) {
    // Must come before the append, since U8_APPEND_UNSAFE checks neither the scalar nor the room
    // in bytes.
    if (!isScalarValue(scalar)) scalar = replacementCharacter;
    char bytes[U8_MAX_LENGTH];
    int32_t size = 0;
    U8_APPEND_UNSAFE(bytes, size, scalar);
    return std::string(bytes, static_cast<std::size_t>(size));
}

std::string_view Unicode::trimmed(std::string_view text) { return trimmedWhere(text, isWhiteSpace); }

std::string_view Unicode::trimmedWhere(std::string_view text, bool (*trim)(char32_t scalar)) {
    int32_t start = 0;
    while (start < length(text)) {
        // Reads ahead on a copy, so the scalar that stops the trimming stays in the result.
        int32_t next = start;
        UChar32 scalar;
        U8_NEXT_OR_FFFD(text.data(), next, length(text), scalar);
        if (!trim(static_cast<char32_t>(scalar))) break;
        start = next;
    }
    int32_t end = length(text);
    // Bounded by start, so text trimmed away entirely ends with both equal and gives an empty
    // view. For " a " start stops at 1 and end at 2, leaving "a".
    while (end > start) {
        int32_t previous = end;
        UChar32 scalar;
        U8_PREV_OR_FFFD(text.data(), start, previous, scalar);
        if (!trim(static_cast<char32_t>(scalar))) break;
        end = previous;
    }
    // The view points into the caller's text and must not outlive it.
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

}  // namespace tessora
