#include "app/ProgramRelaunch.h"

#include "support/AtomicFile.h"
#include "tests/qtloop/QtEventLoop.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/ui/OffscreenApplication.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tessora {
namespace {

namespace fs = std::filesystem;

// The install's path is the user's choice: whatever it holds, it is run, never parsed.
TEST(ProgramRelaunchTest, TheProgramStartsLaterWhateverItsPathHolds) {
    test::TemporaryDirectory folder;
    // Quotes, $(...), a semicolon and backticks: a shell that parsed this path would run touch and
    // leave a file named "hacked".
    const fs::path program = folder / "my \"apps\" $(touch hacked); `touch hacked`/bin/tessora";
    fs::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\necho \"$0\" > \"" << (folder / "started").string() << "\"\n";
    fs::permissions(program, fs::perms::owner_all);

    ASSERT_TRUE(ProgramRelaunch::startAfterThisEnds(program));
    EXPECT_FALSE(fs::exists(folder / "started")) << "not at once: this process must end first";
    ASSERT_TRUE(test::QtEventLoop::runUntil([&] { return fs::exists(folder / "started"); }, 10));
    // The shell creates the file before echo fills it, so existence alone is not enough; the
    // content must be the path exactly, plus echo's newline.
    EXPECT_TRUE(test::QtEventLoop::runUntil(
        [&] { return AtomicFile::read(folder / "started") == program.string() + "\n"; }, 2));
    EXPECT_FALSE(fs::exists(folder / "hacked"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "hacked"));
}

}  // namespace
}  // namespace tessora
