#pragma once

#include "judgement/CharacterNGramTable.h"

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tessora::test {

// Builds the bytes of an n-gram table file, little-endian, field by field.
class NGramTableBytes {
public:
    NGramTableBytes& u32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    NGramTableBytes& f32(float value) { return u32(std::bit_cast<std::uint32_t>(value)); }

    // A whole valid file: signature, alphabet size, floor, N and the entries.
    static std::string table(std::uint32_t alphabetSize, float floor,
                             const std::vector<std::pair<std::uint32_t, float>>& entries) {
        NGramTableBytes bytes;
        bytes.u32(CharacterNGramTable::signature).u32(alphabetSize).f32(floor);
        bytes.u32(static_cast<std::uint32_t>(entries.size()));
        for (const auto& [key, logProb] : entries) bytes.u32(key).f32(logProb);
        return bytes.str();
    }

    const std::string& str() const { return bytes_; }

private:
    std::string bytes_;
};

// Trigram keys of the built-in alphabets: "en" has 26 letters (boundary 26, base 27),
// "ru" 33 (boundary 33, base 34).
constexpr std::uint32_t enKey(std::uint32_t a, std::uint32_t b, std::uint32_t c) { return (a * 27 + b) * 27 + c; }
constexpr std::uint32_t ruKey(std::uint32_t a, std::uint32_t b, std::uint32_t c) { return (a * 34 + b) * 34 + c; }
constexpr std::uint32_t enBoundary = 26;
constexpr std::uint32_t ruBoundary = 33;

}  // namespace tessora::test
