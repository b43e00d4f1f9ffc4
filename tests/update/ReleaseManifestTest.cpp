/*
 * Checks how ReleaseManifest::decode turns feed text into a manifest or refuses it. The first test
 * decodes two good feeds and compares the fields, with the feed's dmgURL member arriving as
 * archiveURL. The second runs a table of bad feeds, for which decode must give an empty result.
 */
#include "update/ReleaseManifest.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

TEST(ReleaseManifestTest, DecodesTheFeedIgnoringUnknownMembers) {
    const auto manifest = ReleaseManifest::decode(R"({"version": "1.1", "dmgURL": "https://example.org/t-1.1.tar.zst",
        "sha256": "AB12", "signature": "c2ln", "notes": "Fixes", "extra": [1, 2]})");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->version, "1.1");
    EXPECT_EQ(manifest->archiveURL, "https://example.org/t-1.1.tar.zst");
    EXPECT_EQ(manifest->sha256, "AB12");
    EXPECT_EQ(manifest->signature, "c2ln");
    EXPECT_EQ(manifest->notes, "Fixes");
    // The empty digest and signature still decode, so decode asks for both members to be strings
    // and does not judge their content. Plain http with a port is accepted too, and notes left out
    // give nullopt rather than an empty string.
    EXPECT_EQ(ReleaseManifest::decode(R"({"version": "1", "dmgURL": "http://127.0.0.1:8080/a", "sha256": "",
        "signature": ""})")->notes, std::nullopt);
}

TEST(ReleaseManifestTest, RefusesAnythingIncompleteOrMistyped) {
    // Each object below breaks one rule and keeps its other members valid, so a failure points at
    // that rule. The last three inputs are no object at all: an array, plain text and empty input.
    for (const char* json : {
             R"({"dmgURL": "https://h/a", "sha256": "00", "signature": "s"})",                    // no version
             R"({"version": "1", "dmgURL": "https://h/a", "signature": "s"})",                    // no digest
             R"({"version": "1", "dmgURL": "https://h/a", "sha256": "00"})",                      // no signature
             R"({"version": 1, "dmgURL": "https://h/a", "sha256": "00", "signature": "s"})",      // a number
             R"({"version": "1", "dmgURL": "/a/b.tar.zst", "sha256": "00", "signature": "s"})",   // not absolute
             R"({"version": "1", "dmgURL": "https:// h/a", "sha256": "00", "signature": "s"})",   // not a URL
             R"({"version": "1", "dmgURL": "https://h/a", "sha256": "00", "signature": "s", "notes": 3})",
             R"({"version": "../../x", "dmgURL": "https://h/a", "sha256": "00", "signature": "s"})",  // a path
             R"({"version": "1/../2", "dmgURL": "https://h/a", "sha256": "00", "signature": "s"})",
             R"({"version": "1..2", "dmgURL": "https://h/a", "sha256": "00", "signature": "s"})",
             R"({"version": "", "dmgURL": "https://h/a", "sha256": "00", "signature": "s"})",
             R"(["version"])", "not json", ""}) {
        EXPECT_FALSE(ReleaseManifest::decode(json)) << json;
    }
}

}  // namespace
}  // namespace tessora
