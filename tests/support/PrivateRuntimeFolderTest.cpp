/*
 * Checks which folder is chosen for the program's runtime files, and the key file kept for
 * attaching. The choice falls through three places: the session's runtime folder if only its owner
 * can enter it, then a folder named after the user in the temporary folder, then one under the
 * cache. The fixture points the environment at a folder of its own, and each test spoils one place
 * to see the next one taken.
 */
#include "support/AttachKey.h"
#include "support/PrivateRuntimeFolder.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace tessora {
namespace {

namespace fs = std::filesystem;

// With no runtime folder from the session, as on a desktop started without one; the shared
// temporary folder and the cache are the test's own. Every variable is put back afterwards.
class PrivateRuntimeFolderTest : public ::testing::Test {
protected:
    // saved_ is indexed in step with this list and sized from it, so a name added here is saved
    // and restored as well.
    static constexpr const char* variables[] = {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"};

    PrivateRuntimeFolderTest() {
        for (std::size_t i = 0; i < std::size(variables); ++i) {
            // Copied into a string before the variable is unset, since the pointer from getenv may
            // not survive that. An empty slot records that the variable was not set at all.
            if (const char* value = std::getenv(variables[i])) saved_[i] = value;
            unsetenv(variables[i]);
        }
        fs::create_directories(root / "tmp");
        setenv("TMPDIR", (root / "tmp").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    }
    // The environment belongs to the whole process, so it is restored for the tests that follow.
    // This body runs before root is destroyed.
    ~PrivateRuntimeFolderTest() override {
        for (std::size_t i = 0; i < std::size(variables); ++i) {
            if (saved_[i]) {
                setenv(variables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(variables[i]);
            }
        }
    }

    // For the effective user id 1000 this is tmp/tessora-1000.
    fs::path sharedName() const { return root / "tmp" / ("tessora-" + std::to_string(geteuid())); }
    // Uses lstat, so a link is described itself and not what it points to. Should the call fail,
    // the zeroed status gives mode 0, which no test expects.
    static unsigned int modeOf(const fs::path& path) {
        struct stat status {};
        lstat(path.c_str(), &status);
        return status.st_mode & 0777;
    }

    test::TemporaryDirectory root;

private:
    std::optional<std::string> saved_[std::size(variables)];
};

TEST_F(PrivateRuntimeFolderTest, TheSessionsRuntimeFolderIsUsedWhenSet) {
    fs::create_directories(root / "run");
    // A new folder's mode depends on the umask; it is narrowed to 0700 because a folder that
    // others can enter is refused.
    fs::permissions(root / "run", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    EXPECT_EQ(PrivateRuntimeFolder::get(), root / "run");
}

TEST_F(PrivateRuntimeFolderTest, ARuntimeFolderOthersCanEnterIsNeitherUsedNorChanged) {
    fs::create_directories(root / "run");
    // 0700 for the owner plus 0050 and 0005 for the rest makes 0755, and the same mode must still
    // be there after the refusal.
    fs::permissions(root / "run", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    EXPECT_EQ(PrivateRuntimeFolder::get(), sharedName());
    EXPECT_EQ(modeOf(root / "run"), 0755u);
}

TEST_F(PrivateRuntimeFolderTest, WithoutOneAFolderOfTheUsersOwnIsMadeInTheTemporaryFolder) {
    EXPECT_EQ(PrivateRuntimeFolder::get(), sharedName());
    EXPECT_EQ(modeOf(sharedName()), 0700u);
}

// Another user (or a program of theirs) may create the name first to catch the sockets and
// keys put there; a link to elsewhere is the same trap.
TEST_F(PrivateRuntimeFolderTest, ANameTakenFirstInTheTemporaryFolderIsNotUsed) {
    fs::create_directories(root / "elsewhere");
    // The link leads to a folder that belongs to the very user running the test, so ownership of
    // the target is not enough to have the name accepted.
    fs::create_directory_symlink(root / "elsewhere", sharedName());
    const auto folder = PrivateRuntimeFolder::get();
    EXPECT_EQ(folder, root / "cache" / "Tessora" / "run");
    EXPECT_EQ(modeOf(folder), 0700u);
}

TEST_F(PrivateRuntimeFolderTest, AFolderOfAnotherUserIsNotUsed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    fs::create_directory(sharedName());
    // Any id other than root's own 0 would do.
    ASSERT_EQ(chown(sharedName().c_str(), 12345, 12345), 0);
    EXPECT_EQ(PrivateRuntimeFolder::get(), root / "cache" / "Tessora" / "run");
}

TEST_F(PrivateRuntimeFolderTest, TheAttachKeyIsReadableByTheUserAloneAndMatchesOnlyItself) {
    const auto key = AttachKey::create();
    ASSERT_TRUE(key);
    EXPECT_EQ(modeOf(AttachKey::file()), 0600u);
    EXPECT_EQ(AttachKey::read(), key);
    EXPECT_TRUE(AttachKey::matches(*key, *key));
    std::string guess = *key;
    // Changes just the last character, to 1 if it was 0 and otherwise to 0, so the guess always
    // differs but keeps its length.
    guess.back() = guess.back() == '0' ? '1' : '0';
    EXPECT_FALSE(AttachKey::matches(*key, guess));
    EXPECT_FALSE(AttachKey::matches(*key, ""));
    // Equality is not enough: two empty keys do not match.
    EXPECT_FALSE(AttachKey::matches("", ""));
    EXPECT_NE(AttachKey::create(), key) << "a new start makes a new key";
}

}  // namespace
}  // namespace tessora
