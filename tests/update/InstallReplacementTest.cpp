/*
 * Swaps an installed tree for a release tree and checks what is left on disk afterwards. The
 * fixture lays out version 1.0 as the install and a write-protected 1.1 as the release.
 * Replacement copies the release to a staging folder beside the install and then swaps the two, so
 * the failures are provoked at each of these steps, and the staging folder must be gone whatever
 * the outcome.
 */
#include "update/InstallReplacement.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tessora {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next step.
    std::ofstream(file) << text;
}

std::string read(const fs::path& file) {
    std::ostringstream text;
    // A file that cannot be opened reads as empty text, which then fails the comparison with a
    // version.
    text << std::ifstream(file).rdbuf();
    return text.str();
}

class InstallReplacementTest : public ::testing::Test {
protected:
    InstallReplacementTest() {
        write(install / "bin/tessora", "1.0");
        write(install / "share/tessora/old-only", "x");
        write(release / "bin/tessora", "1.1");
        fs::create_symlink("tessora", release / "bin/tessora-link");
        // As a release mount leaves it: nothing writable.
        for (const auto& entry : fs::recursive_directory_iterator(release)) {
            // Takes away only the write bits. For the link this acts on the program it points to,
            // which loses the same bits anyway.
            fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        }
    }

    test::TemporaryDirectory folder;
    fs::path install = folder / "opt/tessora";
    fs::path release = folder / "mount/tessora";
    std::string error;
};

TEST_F(InstallReplacementTest, TheNewTreeTakesThePlaceOfTheOldAndNothingIsLeftBeside) {
    ASSERT_TRUE(InstallReplacement::replace(install, release, "1.1", error)) << error;
    EXPECT_EQ(read(install / "bin/tessora"), "1.1");
    EXPECT_FALSE(fs::exists(install / "share/tessora/old-only")) << "the old tree is gone, not merged";
    EXPECT_TRUE(fs::is_symlink(install / "bin/tessora-link"));
    EXPECT_NE(fs::status(install / "bin/tessora").permissions() & fs::perms::owner_write, fs::perms::none)
        << "writable again for the next update";
    EXPECT_FALSE(fs::exists(InstallReplacement::stagingPath(install, "1.1")));
    // The name is a dot, the install folder's own name, a dash, the version and ".new", in the
    // install's parent folder.
    EXPECT_EQ(InstallReplacement::stagingPath(install, "1.1"), folder / "opt/.tessora-1.1.new");
}

TEST_F(InstallReplacementTest, AFailedCopyLeavesTheOldInstallAsItWas) {
    // Puts a leftover where the new copy would go, so the failing attempt has an old staging
    // folder to deal with.
    write(InstallReplacement::stagingPath(install, "1.1") / "stale", "from a crash");
    EXPECT_FALSE(InstallReplacement::replace(install, folder / "mount/missing", "1.1", error));
    EXPECT_NE(error.find("no install tree"), std::string::npos) << error;
    EXPECT_EQ(read(install / "bin/tessora"), "1.0");
    EXPECT_TRUE(fs::exists(install / "share/tessora/old-only"));
    EXPECT_FALSE(fs::exists(InstallReplacement::stagingPath(install, "1.1"))) << "the stale staging is cleared";
}

TEST_F(InstallReplacementTest, WithoutAnInstallToSwapWithNothingChanges) {
    fs::remove_all(install);
    EXPECT_FALSE(InstallReplacement::replace(install, release, "1.1", error));
    // The message tells that the release was accepted and the attempt failed at the swap, so a
    // staging copy had to be cleared.
    EXPECT_NE(error.find("could not swap"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(install));
    EXPECT_FALSE(fs::exists(InstallReplacement::stagingPath(install, "1.1")));
}

}  // namespace
}  // namespace tessora
