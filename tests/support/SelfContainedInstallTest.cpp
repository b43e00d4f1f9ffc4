/*
 * Checks how an install is recognised from the path of its program, how its version is read and
 * which roots count as managed by the system. The fixture lays out folders in a temporary tree but
 * no program files, so locate() has to decide from the path and the folders around it.
 */
#include "support/SelfContainedInstall.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tessora {
namespace {

namespace fs = std::filesystem;

class SelfContainedInstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "opt/tessora/bin");
        fs::create_directories(dir / "opt/tessora/share/tessora");
        fs::create_directories(dir / "build/app");
    }
    // The stream is closed at the end of the statement, so the text is on disk before version()
    // looks, and a second call replaces the earlier text.
    void writeVersion(const std::string& text) { std::ofstream(dir / "opt/tessora/share/tessora/version") << text; }

    test::TemporaryDirectory dir;
};

TEST_F(SelfContainedInstallTest, OnlyAProgramInBinBesideItsFilesIsAnInstall) {
    const struct {
        const char* executable;
        bool isInstall;
    } cases[] = {
        {"opt/tessora/bin/tessora", true},
        {"build/app/tessora", false},             // a build tree
        {"opt/tessora/bin/tessora-cli", false},   // another program of the install
        {"opt/bin/tessora", false},               // no share/tessora beside it
    };
    for (const auto& c : cases) {
        const auto install = SelfContainedInstall::locate(dir / c.executable);
        ASSERT_EQ(install.has_value(), c.isInstall) << c.executable;
        if (install) {
            EXPECT_EQ(install->program(), dir / c.executable);
        }
    }
}

TEST_F(SelfContainedInstallTest, TheVersionIsTheFirstLineOfTheTreesVersionFileElseZero) {
    const SelfContainedInstall install(dir / "opt/tessora");
    EXPECT_EQ(install.version(), "0");
    // One install object answers 0, then 1.4.2, then 0 again, so version() may not keep an earlier
    // result.
    writeVersion("1.4.2\r\nbuilt by hand\n");
    EXPECT_EQ(install.version(), "1.4.2");
    writeVersion("\n");
    EXPECT_EQ(install.version(), "0");
}

TEST(SelfContainedInstallPlaceTest, CopiesUnderUsrBelongToThePackageManager) {
    const struct {
        const char* root;
        bool managed;
    } cases[] = {{"/usr", true}, {"/usr/local", true}, {"/opt/tessora", false}, {"/home/me/.local/opt/tessora", false},
                 {"/usrlocal", false}};
    // /usrlocal begins with the same characters as /usr but is a different folder, so a plain text
    // prefix test would fail here.
    for (const auto& c : cases) EXPECT_EQ(SelfContainedInstall(c.root).isManagedBySystem(), c.managed) << c.root;
}

}  // namespace
}  // namespace tessora
