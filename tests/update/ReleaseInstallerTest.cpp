/*
 * Runs the whole installation of a downloaded release, from its manifest to the replaced program.
 * A test first writes an archive where the installer will look for it, which also yields a
 * manifest with a matching digest and signature. It may then spoil one thing before installing.
 * Success is an empty result and one call of the callback. A refusal gives its reason, leaves
 * version 1.0 in place and makes no call, and the temporary folder ends up empty in both cases.
 */
#include "update/ReleaseInstaller.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/update/TestArchive.h"
#include "update/ReleaseDigest.h"
#include "update/ReleaseSignature.h"
#include "update/UpdateLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tessora {
namespace {

namespace fs = std::filesystem;
using test::Compression;
using test::Entry;

std::string read(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// An installed 1.0 and a signed 1.1 downloaded next to it, as the updater leaves them.
class ReleaseInstallerTest : public ::testing::Test {
protected:
    ReleaseInstallerTest() {
        fs::create_directories(install / "bin");
        std::ofstream(install / "bin/tessora") << "1.0";
        fs::create_directories(temporary);
    }

    // The feed offers the archive as that version.
    ReleaseManifest download(const std::vector<Entry>& entries, const std::string& version = "1.1") {
        // The installer gets no path to the archive, only the manifest and the folder, so the file
        // must sit where this function puts that version.
        const auto archive = ReleaseInstaller::archivePath(temporary, version);
        test::writeArchive(archive, Compression::zstd, entries);
        // Digest and signature are taken from the archive as written, so the manifest is valid
        // until a test changes it. If either cannot be made it is left empty, and the installation
        // is then refused.
        return {.version = version,
                .archiveURL = "https://127.0.0.1/tessora-1.1.tar.zst",
                .sha256 = ReleaseDigest::ofFile(archive).value_or(""),
                .signature = ReleaseSignature::sign(archive, keys.secretKey).value_or("")};
    }
    std::optional<std::string> installIt(const ReleaseManifest& manifest) {
        // The installer gets only the public half of the pair; the secret half stays with the test
        // for signing.
        const ReleaseInstaller installer({install, temporary}, keys.publicKey, UpdateLimits{}.unpackedBytes);
        return installer.install(manifest, [this] { ++installed; });
    }
    // Nothing of the attempt is left in the temporary folder.
    bool cleanedUp() const { return fs::is_empty(temporary); }

    test::TemporaryDirectory folder;
    fs::path install = folder / "opt/tessora";
    fs::path temporary = folder / "tmp";
    // A new pair for each test. Without one, value() throws and the test fails before it begins.
    ReleaseSignature::KeyPair keys = ReleaseSignature::makeKeyPair().value();
    int installed = 0;
    std::vector<Entry> release{test::folder("bin"), {.name = "bin/tessora", .mode = 0755, .data = "1.1"},
                               test::folder("share"), test::folder("share/tessora"),
                               {.name = "share/tessora/version", .data = "1.1\n"}};
};

TEST_F(ReleaseInstallerTest, ASignedReleaseReplacesTheInstallAndCleansUp) {
    auto manifest = download(release);
    // Only the letters a to f change; the digits stay the same.
    std::transform(manifest.sha256.begin(), manifest.sha256.end(), manifest.sha256.begin(), ::toupper);
    EXPECT_EQ(installIt(manifest), std::nullopt) << "an upper-case digest is the same digest";
    EXPECT_EQ(read(install / "bin/tessora"), "1.1");
    EXPECT_EQ(installed, 1);
    EXPECT_TRUE(cleanedUp());
}

TEST_F(ReleaseInstallerTest, ARefusedReleaseLeavesTheInstallAndNoTrace) {
    struct Case {
        const char* what;
        std::function<void(ReleaseManifest&)> spoil;
        std::vector<Entry> entries;
        const char* reason;
        // The version the feed claims. Only the last case sets it, offering the 1.1 archive as
        // 9.0.
        std::string offeredAs = "1.1";
    };
    // The digest case swaps the first digit for one that surely differs: 0 becomes 1, and anything
    // else becomes 0. The signature case signs a different file with the right key, so the
    // signature is genuine but belongs to other bytes. The remaining cases keep a matching digest
    // and signature, so that the refusal comes from what is inside the archive.
    const std::vector<Case> cases{
        {"digest", [](ReleaseManifest& m) { m.sha256[0] = m.sha256[0] == '0' ? '1' : '0'; }, release,
         "downloaded archive does not match the manifest digest"},
        {"signature", [this](ReleaseManifest& m) { m.signature = *ReleaseSignature::sign(install / "bin/tessora", keys.secretKey); },
         release, "the downloaded archive does not carry the release key's signature"},
        {"escaping entry", [](ReleaseManifest&) {}, {test::folder("bin"), {.name = "../escaped", .data = "x"}},
         "could not unpack the release archive"},
        {"no program", [](ReleaseManifest&) {}, {test::folder("share")}, "no tessora program inside the release archive"},
        {"another version", [](ReleaseManifest&) {}, release, "the release is version 1.1, not 9.0", "9.0"},
    };
    for (const auto& c : cases) {
        // The cases share one install, which works because each refusal leaves it at 1.0 for the
        // next. The download comes before the spoiling, since it computes the manifest afresh.
        auto manifest = download(c.entries, c.offeredAs);
        c.spoil(manifest);
        const auto failure = installIt(manifest);
        // Ends the test here if nothing was refused, because the next line reads the reason.
        ASSERT_TRUE(failure) << c.what;
        EXPECT_TRUE(failure->starts_with(c.reason)) << c.what << ": " << *failure;
        EXPECT_EQ(read(install / "bin/tessora"), "1.0") << c.what;
        EXPECT_TRUE(cleanedUp()) << c.what << ": the archive and the mount are gone";
        EXPECT_FALSE(fs::exists(folder / "escaped")) << c.what;
    }
    // Counted over all the cases together, so a single call in any of them would show.
    EXPECT_EQ(installed, 0);
}

}  // namespace
}  // namespace tessora
