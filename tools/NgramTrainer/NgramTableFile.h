#pragma once

#include "tools/NgramTrainer/TrigramTable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// The binary table format: little-endian signature 0x464E4731, alphabet size, float floor,
// entry count N, then N pairs of uint32 key and float log-probability; no padding.
class NgramTableFile {
public:
    static constexpr std::uint32_t signature = 0x464E4731;

    static std::string encode(const TrigramTable& table);
    // No table when the bytes are short, the signature differs or the alphabet size is not
    // the language's.
    static std::optional<TrigramTable> decode(std::string_view bytes, const NgramAlphabet& alphabet);

    static bool write(const TrigramTable& table, const std::filesystem::path& path);
    static std::optional<TrigramTable> read(const std::filesystem::path& path, const NgramAlphabet& alphabet);
};

}  // namespace tessora
