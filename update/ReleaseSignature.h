#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// Detached Ed25519 signatures of release archives, keys and signatures as base64 text.
// Archives are streamed, so both sides use libsodium's multi-part API (crypto_sign_init,
// crypto_sign_update, crypto_sign_final_*), which is Ed25519ph: the signature is over the
// SHA-512 of the archive, not over its bytes. A plain one-shot Ed25519 signature of the
// same archive does not verify here, and this side's signatures do not verify there.
class ReleaseSignature {
public:
    struct KeyPair {
        std::string publicKey;
        std::string secretKey;
    };

    // False for a malformed key or signature, an unreadable file, or a signature that does
    // not match the file's exact bytes under the key.
    static bool verify(const std::filesystem::path& file, std::string_view signature, std::string_view publicKey);
    // A 32-byte Ed25519 public key that is a usable curve point.
    static bool isPublicKey(std::string_view publicKey);

    // None only when libsodium cannot start.
    static std::optional<KeyPair> makeKeyPair();
    // None when the file cannot be read, or when secretKey is not a whole Ed25519 secret key
    // (its seed followed by the public key that seed gives).
    static std::optional<std::string> sign(const std::filesystem::path& file, std::string_view secretKey);
};

}  // namespace tessora
