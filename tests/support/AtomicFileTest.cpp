/*
 * Checks that a write either replaces the whole file or leaves the old one as it was. Besides the
 * content, the tests compare the folder's listing, so a temporary file left behind by a successful
 * or failed write would show.
 */
#include "support/AtomicFile.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace tessora {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class AtomicFileTest : public ::testing::Test {
protected:
    // Sorted because directory iteration has no specified order.
    std::vector<std::string> entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TemporaryDirectory dir;
};

TEST_F(AtomicFileTest, WritesWholeFilesIntoNewFolders) {
    const fs::path target = dir / "a/b/settings.json";
    ASSERT_TRUE(AtomicFile::write(target, "first version, the longer one"));
    // The s suffix keeps the zero byte, giving 8 bytes where a plain literal would stop after
    // "v2". Being shorter than the first version, it would also expose leftover old bytes.
    ASSERT_TRUE(AtomicFile::write(target, "v2\0bytes"s));
    EXPECT_EQ(AtomicFile::read(target), "v2\0bytes"s);
    EXPECT_EQ(entries(dir / "a/b"), std::vector<std::string>{"settings.json"});

    ASSERT_TRUE(AtomicFile::write(target, ""));
    // An empty file reads as an empty string, distinct from the nullopt of a missing one.
    EXPECT_EQ(AtomicFile::read(target), "");
}

TEST_F(AtomicFileTest, ReadsNothingFromWhatIsNotAReadableFile) {
    EXPECT_EQ(AtomicFile::read(dir / "missing"), std::nullopt);
    EXPECT_EQ(AtomicFile::read(dir.path()), std::nullopt);
}

TEST_F(AtomicFileTest, FailsWithoutTouchingWhatIsThere) {
    fs::create_directories(dir / "taken/inside");
    ASSERT_TRUE(AtomicFile::write(dir / "plain", "keep"));

    EXPECT_FALSE(AtomicFile::write(dir / "taken", "data"));            // target is a folder
    EXPECT_FALSE(AtomicFile::write(dir / "plain/child.json", "data"));  // parent is a file

    EXPECT_TRUE(fs::is_directory(dir / "taken/inside"));
    EXPECT_EQ(AtomicFile::read(dir / "plain"), "keep");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"plain", "taken"}));
}

// In the child, SIGXFSZ is ignored because its default action would kill the process; writing past
// the limit then fails as an ordinary error. The 4096 bytes exceed the limit of 16, and the child
// exits with 0 only if the write reported failure.
TEST_F(AtomicFileTest, KeepsTheOldFileWhenTheNewDataCannotBeWritten) {
    const fs::path target = dir / "settings.json";
    ASSERT_TRUE(AtomicFile::write(target, "old"));

    // A file size limit makes writing the data fail even for root, who ignores permissions;
    // it is set in a child process so that nothing else here is limited.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &limit);
            std::_Exit(AtomicFile::write(target, std::string(4096, 'x')) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");

    // The child worked on the same path, so the parent sees here what its failed write left.
    EXPECT_EQ(AtomicFile::read(target), "old");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.json"});
}

}  // namespace
}  // namespace tessora
