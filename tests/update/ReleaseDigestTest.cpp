/*
 * Checks the SHA-256 digest of a release file and its comparison with the digest a manifest gives.
 * Digests are computed from files written to a temporary folder and compared as exact text with
 * known values. The comparison is tested on strings alone, apart from any file: letter case may
 * differ, but nothing else may.
 */
#include "update/ReleaseDigest.h"

#include "support/AtomicFile.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

using test::TemporaryDirectory;

struct KnownDigest {
    std::string contents;
    const char* sha256;
};

class ReleaseDigestOfFileTest : public ::testing::TestWithParam<KnownDigest> {};

TEST_P(ReleaseDigestOfFileTest, GivesTheLowerCaseSha256OfTheWholeFile) {
    const TemporaryDirectory folder;
    ASSERT_TRUE(AtomicFile::write(folder / "release.tar.zst", GetParam().contents));
    // A plain text comparison, so upper-case digits or a stray newline in the result would fail.
    EXPECT_EQ(ReleaseDigest::ofFile(folder / "release.tar.zst"), GetParam().sha256);
}

// The million bytes span many read chunks and end part-way through one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseDigestOfFileTest,
    ::testing::Values(KnownDigest{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                      KnownDigest{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                      KnownDigest{std::string(1'000'000, 'a'),
                                  "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}));

// Linux lets a folder be opened for reading and fails only at the read. The second case therefore
// needs the read error noticed too, or the folder would get the digest of no bytes at all.
TEST(ReleaseDigestTest, AFileThatCannotBeReadHasNoDigest) {
    const TemporaryDirectory folder;
    EXPECT_EQ(ReleaseDigest::ofFile(folder / "missing.tar.zst"), std::nullopt);
    EXPECT_EQ(ReleaseDigest::ofFile(folder.path()), std::nullopt);
}

struct DigestComparison {
    const char* manifest;
    bool matches;
};

class ReleaseDigestMatchesTest : public ::testing::TestWithParam<DigestComparison> {};

TEST_P(ReleaseDigestMatchesTest, IgnoresOnlyTheManifestsLetterCase) {
    // Lower case, as ofFile gives it. Only the manifest's side varies.
    const char* actual = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(ReleaseDigest::matches(actual, GetParam().manifest), GetParam().matches) << GetParam().manifest;
}

// The refused values differ in the last digit, are cut to 62 digits or grown to 66, or carry a
// space or newline around the right digits. A comparison that stopped at the shorter length or
// trimmed its input would accept some of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseDigestMatchesTest,
    ::testing::Values(DigestComparison{"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", true},
                      DigestComparison{"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD", true},
                      DigestComparison{"Ba7816bF8f01cfea414140dE5dae2223b00361a396177a9cb410ff61f20015Ad", true},
                      DigestComparison{"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ae", false},
                      DigestComparison{"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015", false},
                      DigestComparison{"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad00", false},
                      DigestComparison{" ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", false},
                      DigestComparison{"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n", false},
                      DigestComparison{"", false}));

}  // namespace
}  // namespace tessora
