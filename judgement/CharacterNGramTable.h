#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tessora {

// One language's character trigram table: an immutable value once built.
struct CharacterNGramTable {
    struct CharacterHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    // Each letter of the alphabet (one character, UTF-8, NFC) → its index, 0 to n − 1.
    std::unordered_map<std::string, std::uint32_t, CharacterHash, std::equal_to<>> indexOf;
    std::uint32_t base = 1;      // n + 1, the radix of trigram keys
    std::uint32_t boundary = 0;  // n: a word edge, or any character outside the alphabet
    double floorLogProb = 0;     // for every trigram the table does not list
    std::unordered_map<std::uint32_t, float> logProbByKey;

    // The file signature 0x464E4731 ("1GNF" in file order) and the format version in
    // the user folder's file names.
    static constexpr std::uint32_t signature = 0x464E4731;
    static constexpr int formatVersion = 1;

    // (a × base + b) × base + c.
    std::uint32_t key(std::uint32_t a, std::uint32_t b, std::uint32_t c) const { return (a * base + b) * base + c; }

    // The mean log-probability of the word's trigrams, boundaries at both ends. Letters of
    // the alphabet give their index, "-", "'" and "." leave no trace, anything else is a
    // boundary. No lower-casing: callers pass lower-cased letters. A word that contributes
    // nothing (empty, or only "-", "'" and ".") scores floorLogProb.
    double averageLogProb(std::string_view word) const;

    // Parses table file bytes against the language's alphabet (its characters in index
    // order). None when the bytes end before a field that is to be read (the N entries
    // included: N is checked against the size before room is reserved), when the
    // signature differs, or when the alphabet size differs. Bytes after the last entry
    // are ignored; a repeated key keeps the later entry.
    static std::optional<CharacterNGramTable> parse(std::string_view bytes, std::string_view alphabet);
};

}  // namespace tessora
