/*
 * Computes a file's SHA-256 as lower-case hex, feeding the hash chunk by chunk, and compares such
 * a digest with a manifest's. A read that fails part-way gives no digest, never one of the part
 * read.
 */
#include "update/ReleaseDigest.h"

#include "update/FileChunkReader.h"
#include "update/SodiumLibrary.h"

#include <sodium.h>

#include <algorithm>
#include <array>

namespace tessora {

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<std::string> ReleaseDigest::ofFile(const std::filesystem::path& path) {
    if (!SodiumLibrary::ready()) return std::nullopt;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    const bool read = FileChunkReader::read(path, [&state](std::span<const unsigned char> chunk) {
        crypto_hash_sha256_update(&state, chunk.data(), chunk.size());
    });
    if (!read) return std::nullopt;
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest;
    crypto_hash_sha256_final(&state, digest.data());
    // Two digits for each of the 32 bytes and a terminating zero: 65 characters.
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex;
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data());
}

bool ReleaseDigest::matches(std::string_view actualLowerHex, std::string_view manifestHex) {
    // Only the manifest's side is lowered; texts of different lengths never match.
    return std::ranges::equal(actualLowerHex, manifestHex, {}, {}, asciiLower);
}

}  // namespace tessora
