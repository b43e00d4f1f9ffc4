#pragma once

#include "judgement/CharacterNGramModel.h"
#include "support/GraphemeCursor.h"

#include "NGramTableBytes.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessora::test {

// The bytes of a small table for "en" or "ru" that lists every trigram of the given words
// at listedLogProb: such a word's mean rises exactly listedLogProb − floor above the floor,
// a word made of none of them scores the floor.
inline std::string wordTrigramTable(std::string_view language, std::initializer_list<std::string_view> words,
                                    float floor = -6.0f, float listedLogProb = -1.0f) {
    const std::string& alphabet = ngramAlphabets().at(std::string(language));
    std::map<std::string, std::uint32_t, std::less<>> indexOf;
    GraphemeCursor letters(alphabet);
    while (const auto letter = letters.next()) indexOf.emplace(*letter, static_cast<std::uint32_t>(indexOf.size()));
    const auto size = static_cast<std::uint32_t>(indexOf.size());

    std::vector<std::pair<std::uint32_t, float>> entries;
    for (const std::string_view word : words) {
        std::vector<std::uint32_t> symbols{size};
        GraphemeCursor cursor(word);
        while (const auto character = cursor.next()) symbols.push_back(indexOf.at(std::string(*character)));
        symbols.push_back(size);
        for (std::size_t i = 0; i + 2 < symbols.size(); ++i) {
            const std::uint32_t key = (symbols[i] * (size + 1) + symbols[i + 1]) * (size + 1) + symbols[i + 2];
            entries.emplace_back(key, listedLogProb);
        }
    }
    return NGramTableBytes::table(size, floor, entries);
}

}  // namespace tessora::test
