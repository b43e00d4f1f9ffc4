/*
 * Maps letters to indices and words to the trigram keys that counting, calibration and scoring
 * share. A letter's index is its position in the alphabet string and the boundary takes the next
 * number, so three symbols pack into one number below keyCount().
 */
#include "tools/NgramTrainer/NgramAlphabet.h"

#include "support/Unicode.h"

#include <utility>

namespace tessora {

NgramAlphabet::NgramAlphabet(std::string language, std::u32string letters)
    : language_(std::move(language)), letters_(std::move(letters)) {}

// The order of the letters is part of the table format: moving or adding one changes the keys, and
// tables already written would be read wrongly.
std::optional<NgramAlphabet> NgramAlphabet::forLanguage(std::string_view language) {
    if (language == "en") return NgramAlphabet("en", U"abcdefghijklmnopqrstuvwxyz");
    if (language == "ru") return NgramAlphabet("ru", U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    if (language == "uk") return NgramAlphabet("uk", U"абвгґдеєжзиіїйклмнопрстуфхцчшщьюя");
    return std::nullopt;
}

std::optional<std::uint32_t> NgramAlphabet::indexOf(char32_t letter) const {
    const auto position = letters_.find(letter);
    if (position == std::u32string::npos) return std::nullopt;
    return static_cast<std::uint32_t>(position);
}

std::uint32_t NgramAlphabet::key(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
    // For English the base is 27, so (0, 1, 26), which is "ab" and the boundary, gives (0 * 27 +
    // 1) * 27 + 26 = 53.
    return (a * base() + b) * base() + c;
}

std::vector<std::uint32_t> NgramAlphabet::windowKeys(std::string_view word) const {
    std::vector<std::uint32_t> symbols{boundary()};
    for (const char32_t scalar : Unicode::scalars(Unicode::toLower(word))) {
        // A skipped character leaves no gap: the letters on either side of an apostrophe become
        // neighbours in a window.
        if (const auto index = indexOf(scalar)) symbols.push_back(*index);
    }
    std::vector<std::uint32_t> keys;
    if (symbols.size() == 1) return keys;
    symbols.push_back(boundary());
    // "ab" becomes boundary, a, b, boundary and yields two windows, so each letter is the middle
    // of exactly one.
    for (std::size_t i = 0; i + 2 < symbols.size(); ++i) {
        keys.push_back(key(symbols[i], symbols[i + 1], symbols[i + 2]));
    }
    return keys;
}

}  // namespace tessora
