/*
 * Exercises ReleaseSignature with fresh keys and a real file: making a key pair, signing an
 * archive and verifying it. SetUp writes the archive and signs it, and each test then changes one
 * of the three inputs to verify, namely the archive, the signature or the public key, and expects
 * a refusal. Other tests give sign damaged keys or unreadable paths, and the last one checks the
 * public key built into the program.
 */
#include "update/ReleaseSignature.h"

#include "support/AtomicFile.h"
#include "tests/support/TemporaryDirectory.h"
#include "update/Base64Text.h"
#include "update/ReleaseKeys.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <functional>

namespace tessora {
namespace {

using test::TemporaryDirectory;

// Bytes that differ from one position to the next, over several read chunks.
std::string archiveBytes() {
    // For example, position 1 holds 7919 % 251 = 138 and position 2 holds 15838 % 251 = 25. The
    // pattern repeats every 251 bytes, a prime, so it does not line up with chunks whose size is a
    // power of two.
    std::string bytes(200'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) % 251);
    return bytes;
}

std::string base64(const std::string& bytes) {
    return Base64Text::encode(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

class ReleaseSignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pair is made by the member initialiser below, and an empty result stops here. A
        // fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // keys_ without a check.
        ASSERT_TRUE(keys_);
        ASSERT_TRUE(AtomicFile::write(archive_, archiveBytes()));
        const auto signature = ReleaseSignature::sign(archive_, keys_->secretKey);
        ASSERT_TRUE(signature);
        signature_ = *signature;
    }

    bool verify(std::string_view signature, std::string_view publicKey) const {
        return ReleaseSignature::verify(archive_, signature, publicKey);
    }

    const TemporaryDirectory folder_;
    const std::filesystem::path archive_ = folder_ / "tessora-1.1.tar.zst";
    const std::optional<ReleaseSignature::KeyPair> keys_ = ReleaseSignature::makeKeyPair();
    std::string signature_;
};

TEST_F(ReleaseSignatureTest, ASignedArchiveVerifiesWithItsPublicKey) {
    EXPECT_TRUE(ReleaseSignature::isPublicKey(keys_->publicKey));
    EXPECT_TRUE(verify(signature_, keys_->publicKey));
}

TEST_F(ReleaseSignatureTest, AnyChangeToTheArchiveFailsVerification) {
    // Covers a changed byte with the length kept, a shorter file and a longer one. Index 150,000
    // lies well inside the 200,000 bytes, so hashing only the start of the file would miss it.
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> changes{
        {"one byte past the first chunk", [](std::string& bytes) { bytes[150'000] ^= 1; }},
        {"last byte cut off", [](std::string& bytes) { bytes.pop_back(); }},
        {"one byte added", [](std::string& bytes) { bytes.push_back('\0'); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Starts from the original bytes each time, so the changes do not add up and each is
        // tested alone.
        std::string bytes = archiveBytes();
        change(bytes);
        ASSERT_TRUE(AtomicFile::write(archive_, bytes));
        EXPECT_FALSE(verify(signature_, keys_->publicKey));
    }
}

TEST_F(ReleaseSignatureTest, AnotherKeysPublicHalfFailsVerification) {
    const auto other = ReleaseSignature::makeKeyPair();
    ASSERT_TRUE(other);
    EXPECT_NE(other->publicKey, keys_->publicKey);
    EXPECT_FALSE(verify(signature_, other->publicKey));
}

TEST_F(ReleaseSignatureTest, MalformedSignaturesFailVerification) {
    // An Ed25519 signature is 64 bytes. The 64 zero bytes have the right length and must fail on
    // their content, while 65 are one too many. The row with a line end shows that surrounding
    // whitespace is not trimmed away.
    const std::vector<std::string> signatures{
        "",
        "not a signature",
        signature_.substr(0, signature_.size() - 4),
        signature_ + "AAAA",
        signature_ + "\n",
        base64(std::string(64, '\0')),
        base64(std::string(65, '\0')),
    };
    for (const auto& signature : signatures) EXPECT_FALSE(verify(signature, keys_->publicKey)) << signature;
}

// Signatures are over the streamed archive (Ed25519ph); a one-shot Ed25519 signature of the
// same bytes is a different signature and must not pass.
TEST_F(ReleaseSignatureTest, AOneShotSignatureOfTheSameBytesFailsVerification) {
    const auto secretKey = Base64Text::decode(keys_->secretKey, crypto_sign_SECRETKEYBYTES);
    ASSERT_TRUE(secretKey);
    const std::string bytes = archiveBytes();
    std::string oneShot(crypto_sign_BYTES, '\0');
    // The null pointer leaves out the signature's length, which is fixed at crypto_sign_BYTES. The
    // key and the bytes are the right ones, so only the signing scheme differs from what sign
    // does.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(oneShot.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), secretKey->data());
    EXPECT_FALSE(verify(base64(oneShot), keys_->publicKey));
}

TEST_F(ReleaseSignatureTest, MalformedPublicKeysAreRefused) {
    // A public key is 32 bytes, so 31 and 33 sit just outside the limit. The secret key at the end
    // is good base64 but decodes to 64 bytes.
    const std::vector<std::string> publicKeys{
        "",
        "not a key",
        keys_->publicKey.substr(1),
        base64(std::string(31, '\x05')),
        base64(std::string(33, '\x05')),
        base64(std::string(32, '\0')),  // a point of small order: any signature would pass
        keys_->secretKey,
    };
    for (const auto& publicKey : publicKeys) {
        EXPECT_FALSE(ReleaseSignature::isPublicKey(publicKey)) << publicKey;
        EXPECT_FALSE(verify(signature_, publicKey)) << publicKey;
    }
}

TEST_F(ReleaseSignatureTest, NothingIsSignedWithoutAWholeSecretKey) {
    auto damaged = Base64Text::decode(keys_->secretKey, crypto_sign_SECRETKEYBYTES);
    ASSERT_TRUE(damaged);
    damaged->back() ^= 1;  // in the public half that the secret key carries
    // The damaged key keeps its full length of 64 bytes, so a length check alone would accept it.
    // sign has to notice that the public half no longer belongs to the secret half.
    const std::vector<std::string> secretKeys{"", "not a key", keys_->publicKey, Base64Text::encode(*damaged)};
    for (const auto& secretKey : secretKeys) {
        EXPECT_EQ(ReleaseSignature::sign(archive_, secretKey), std::nullopt) << secretKey;
    }
}

TEST_F(ReleaseSignatureTest, AnArchiveThatCannotBeReadIsNeitherSignedNorVerified) {
    // The second path is the folder itself: it exists but cannot be read as a file, so a check for
    // existence would not be enough.
    for (const auto& path : {folder_ / "missing.tar.zst", folder_.path()}) {
        EXPECT_EQ(ReleaseSignature::sign(path, keys_->secretKey), std::nullopt) << path;
        EXPECT_FALSE(ReleaseSignature::verify(path, signature_, keys_->publicKey)) << path;
    }
}

TEST(ReleaseKeysTest, TheBuiltInPublicKeyIsAUsableKey) {
    // verify refuses every signature under a malformed key, so a typing error in this constant
    // would make all updates fail.
    EXPECT_TRUE(ReleaseSignature::isPublicKey(ReleaseKeys::builtInPublicKey));
}

}  // namespace
}  // namespace tessora
