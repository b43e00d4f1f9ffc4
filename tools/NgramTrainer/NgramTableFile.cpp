/*
 * Converts trigram tables to and from their binary form, in memory and on disk. Writing encodes
 * the whole table first, and reading loads the whole file before decoding it. Everything is a
 * 32-bit word: floats travel as their bit patterns, so a value comes back exactly as it was
 * stored. Decoding checks the header and the room for the entries before it reads any entry.
 */
#include "tools/NgramTrainer/NgramTableFile.h"

#include <bit>
#include <fstream>
#include <iterator>

namespace tessora {

namespace {

void putWord(std::string& out, std::uint32_t value) {
    // The lowest byte goes first whatever the machine's own order: 0x01020304 is written as 04 03
    // 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Reads little-endian words off the front of the bytes; fails once they run out.
class WordReader {
public:
    explicit WordReader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> next() {
        if (bytes_.size() < 4) return std::nullopt;
        std::uint32_t value = 0;
        // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended and
        // overwriting the higher bits.
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes_[i]);
        bytes_.remove_prefix(4);
        return value;
    }

    std::size_t remaining() const { return bytes_.size(); }

private:
    std::string_view bytes_;
};

}  // namespace

std::string NgramTableFile::encode(const TrigramTable& table) {
    std::string out;
    putWord(out, signature);
    putWord(out, table.alphabet.size());
    putWord(out, std::bit_cast<std::uint32_t>(table.floorLogProb));
    putWord(out, static_cast<std::uint32_t>(table.logProbByKey.size()));
    // The map iterates in ascending key order, so equal tables encode to equal bytes. The result
    // is 16 + 8 * N bytes long, 40 for three entries.
    for (const auto& [key, logProb] : table.logProbByKey) {
        putWord(out, key);
        putWord(out, std::bit_cast<std::uint32_t>(logProb));
    }
    return out;
}

std::optional<TrigramTable> NgramTableFile::decode(std::string_view bytes, const NgramAlphabet& alphabet) {
    WordReader reader(bytes);
    const auto fileSignature = reader.next();
    // An empty optional never equals a value, so this also rejects input too short to hold the
    // word.
    if (fileSignature != signature) return std::nullopt;
    const auto alphabetSize = reader.next();
    if (alphabetSize != alphabet.size()) return std::nullopt;
    const auto floor = reader.next();
    const auto count = reader.next();
    // Dividing the remaining bytes, rather than multiplying the count, cannot overflow on a huge
    // count. Once this passes, no next() in the loop comes back empty. Bytes after the last entry
    // are ignored.
    if (!floor || !count || reader.remaining() / 8 < *count) return std::nullopt;
    TrigramTable table{alphabet, std::bit_cast<float>(*floor), {}};
    for (std::uint32_t i = 0; i < *count; ++i) {
        // The key is read in its own statement because the order in which call arguments are
        // evaluated is unspecified.
        const std::uint32_t key = *reader.next();
        // If a key occurs twice, the later entry wins.
        table.logProbByKey.insert_or_assign(key, std::bit_cast<float>(*reader.next()));
    }
    return table;
}

bool NgramTableFile::write(const TrigramTable& table, const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = encode(table);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check brings out errors in buffered data; a failed open shows up here as
    // well.
    return static_cast<bool>(file.flush());
}

std::optional<TrigramTable> NgramTableFile::read(const std::filesystem::path& path, const NgramAlphabet& alphabet) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return decode(bytes, alphabet);
}

}  // namespace tessora
