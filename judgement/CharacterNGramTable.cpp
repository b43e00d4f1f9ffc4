/*
 * Turns table file bytes into a trigram lookup and scores words with it. parse reads the
 * signature, alphabet size, floor and entry count, then that many pairs of key and value.
 * averageLogProb maps a word's characters to indexes, slides a window of three symbols over them
 * and averages the values found. Both sides depend on the same alphabet order, because the index
 * of a letter is part of the key.
 */
#include "judgement/CharacterNGramTable.h"

#include "support/GraphemeCursor.h"
#include "support/Unicode.h"

#include <bit>
#include <vector>

namespace tessora {

namespace {

// Reads little-endian fields one after the other; every read fails once the data ends.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> u32() {
        // offset_ advances only after this check and so never passes the size, which keeps the
        // unsigned subtraction from wrapping.
        if (bytes_.size() - offset_ < 4) return std::nullopt;
        std::uint32_t value = 0;
        // Goes from the last byte down to the first, so the first ends up lowest: 31 47 4E 46
        // gives 0x464E4731.
        for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes_[offset_ + i]);
        offset_ += 4;
        return value;
    }
    std::optional<float> f32() {
        const auto bits = u32();
        if (!bits) return std::nullopt;
        return std::bit_cast<float>(*bits);
    }
    std::size_t remaining() const { return bytes_.size() - offset_; }

private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

bool isSkipped(std::string_view character) { return character == "-" || character == "'" || character == "."; }

}  // namespace

std::optional<CharacterNGramTable> CharacterNGramTable::parse(std::string_view bytes, std::string_view alphabet) {
    std::vector<std::string> letters;
    GraphemeCursor cursor(alphabet);
    while (const auto letter = cursor.next()) letters.push_back(Unicode::normalized(*letter));

    Reader reader(bytes);
    const auto fileSignature = reader.u32();
    if (!fileSignature || *fileSignature != signature) return std::nullopt;
    const auto alphabetSize = reader.u32();
    if (!alphabetSize || *alphabetSize != letters.size()) return std::nullopt;
    const auto floor = reader.f32();
    if (!floor) return std::nullopt;
    const auto count = reader.u32();
    if (!count) return std::nullopt;
    // A damaged file may announce far more entries than it holds: reject it before
    // reserving room for them.
    if (reader.remaining() / 8 < *count) return std::nullopt;

    CharacterNGramTable table;
    const auto n = static_cast<std::uint32_t>(letters.size());
    for (std::uint32_t index = 0; index < n; ++index) table.indexOf.emplace(letters[index], index);
    // With 26 letters the indexes are 0 to 25, the boundary is 26 and the radix 27. Every symbol
    // is thus smaller than the radix, and different trigrams get different keys.
    table.base = n + 1;
    table.boundary = n;
    table.floorLogProb = static_cast<double>(*floor);
    table.logProbByKey.reserve(*count);
    for (std::uint32_t entry = 0; entry < *count; ++entry) {
        const auto key = reader.u32();
        const auto logProb = reader.f32();
        if (!key || !logProb) return std::nullopt;
        table.logProbByKey.insert_or_assign(*key, *logProb);
    }
    return table;
}

double CharacterNGramTable::averageLogProb(std::string_view word) const {
    // Symbols of the word between its two boundaries; a short word needs no allocation
    // beyond this small buffer.
    std::vector<std::uint32_t> symbols;
    symbols.reserve(word.size() + 2);
    symbols.push_back(boundary);
    GraphemeCursor cursor(word);
    while (const auto character = cursor.next()) {
        auto found = indexOf.find(*character);
        if (found == indexOf.end() && character->size() > 1) {
            // A decomposed spelling (е followed by a combining diaeresis) is the letter ё.
            found = indexOf.find(Unicode::normalized(*character));
        }
        if (found != indexOf.end()) {
            symbols.push_back(found->second);
        } else if (!isSkipped(*character)) {
            // An unknown character breaks the word up like an edge, while a skipped one lets its
            // neighbours meet: "a-b" gives the same trigrams as "ab".
            symbols.push_back(boundary);
        }
    }
    symbols.push_back(boundary);
    if (symbols.size() < 3) return floorLogProb;

    double sum = 0;
    // One window for each symbol between the two edges. With the 26-letter alphabet "cat" becomes
    // 26, 2, 0, 19, 26, which makes three windows, the first with key (26 × 27 + 2) × 27 + 0 =
    // 19008.
    const std::size_t windows = symbols.size() - 2;
    for (std::size_t i = 0; i < windows; ++i) {
        const auto logProb = logProbByKey.find(key(symbols[i], symbols[i + 1], symbols[i + 2]));
        sum += logProb != logProbByKey.end() ? static_cast<double>(logProb->second) : floorLogProb;
    }
    return sum / static_cast<double>(windows);
}

}  // namespace tessora
