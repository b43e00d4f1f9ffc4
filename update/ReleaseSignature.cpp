/*
 * Signs and verifies files with libsodium's multi-part Ed25519 calls, passing the file chunk by
 * chunk into one state that a final call turns into a signature or a verdict. Signing and
 * verifying share that streaming step, so both hash a file the same way. Keys and signatures given
 * as text are decoded from base64 before libsodium is started and used.
 */
#include "update/ReleaseSignature.h"

#include "update/Base64Text.h"
#include "update/FileChunkReader.h"
#include "update/SodiumLibrary.h"

#include <sodium.h>

#include <array>
#include <vector>

namespace tessora {

namespace {

using Bytes = std::vector<unsigned char>;

// On false the state may have taken in only part of the file, so callers must not finalise it.
bool startWithFile(crypto_sign_state& state, const std::filesystem::path& file) {
    crypto_sign_init(&state);
    return FileChunkReader::read(file, [&state](std::span<const unsigned char> chunk) {
        crypto_sign_update(&state, chunk.data(), chunk.size());
    });
}

// A key file whose public half was damaged would sign releases that no updater accepts.
bool isWholeSecretKey(const Bytes& secretKey) {
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey;
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> derived;
    // Reads only the 32-byte seed at the front of secretKey and rebuilds all 64 bytes from it, so
    // a changed public half shows in the comparison below.
    crypto_sign_seed_keypair(publicKey.data(), derived.data(), secretKey.data());
    const bool whole = sodium_memcmp(derived.data(), secretKey.data(), derived.size()) == 0;
    // The derived key holds the seed too, so it is wiped whether or not the halves agreed.
    sodium_memzero(derived.data(), derived.size());
    return whole;
}

std::optional<std::string> signWith(const Bytes& secretKey, const std::filesystem::path& file) {
    crypto_sign_state state;
    if (!isWholeSecretKey(secretKey) || !startWithFile(state, file)) return std::nullopt;
    std::array<unsigned char, crypto_sign_BYTES> signature;
    crypto_sign_final_create(&state, signature.data(), nullptr, secretKey.data());
    return Base64Text::encode(signature);
}

}  // namespace

bool ReleaseSignature::verify(const std::filesystem::path& file, std::string_view signature,
                              std::string_view publicKey) {
    const auto key = Base64Text::decode(publicKey, crypto_sign_PUBLICKEYBYTES);
    const auto signatureBytes = Base64Text::decode(signature, crypto_sign_BYTES);
    crypto_sign_state state;
    // The order matters: both decodes are checked before they are dereferenced, libsodium is
    // started before the state is set up, and the verdict is asked for only after the file was
    // read.
    return key && signatureBytes && SodiumLibrary::ready() && startWithFile(state, file) &&
           crypto_sign_final_verify(&state, signatureBytes->data(), key->data()) == 0;
}

bool ReleaseSignature::isPublicKey(std::string_view publicKey) {
    const auto key = Base64Text::decode(publicKey, crypto_sign_PUBLICKEYBYTES);
    return key && SodiumLibrary::ready() && crypto_core_ed25519_is_valid_point(key->data()) == 1;
}

std::optional<ReleaseSignature::KeyPair> ReleaseSignature::makeKeyPair() {
    if (!SodiumLibrary::ready()) return std::nullopt;
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey;
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey;
    crypto_sign_keypair(publicKey.data(), secretKey.data());
    KeyPair pair{Base64Text::encode(publicKey), Base64Text::encode(secretKey)};
    sodium_memzero(secretKey.data(), secretKey.size());
    return pair;
}

std::optional<std::string> ReleaseSignature::sign(const std::filesystem::path& file, std::string_view secretKey) {
    auto key = Base64Text::decode(secretKey, crypto_sign_SECRETKEYBYTES);
    if (!key || !SodiumLibrary::ready()) return std::nullopt;
    auto signature = signWith(*key, file);
    // Reached after a failed signing as well, because signWith reports failure by its return
    // value.
    sodium_memzero(key->data(), key->size());
    return signature;
}

}  // namespace tessora
