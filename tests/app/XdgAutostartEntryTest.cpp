/*
 * Checks the autostart file that makes the desktop start the program at login. Enabling writes it,
 * either as a copy of the installed menu entry or, without one, as a generated entry that names
 * the executable; disabling deletes it. Whether it counts as enabled is read from the file itself,
 * so the tests also write that file by hand to imitate changes made by the desktop.
 */
#include "platform/xdg/XdgAutostartEntry.h"

#include "support/AtomicFile.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>


namespace tessora {
namespace {

TEST(XdgAutostartEntryTest, EnablingWritesAnEntryThatStartsTheExecutableAndDisablingRemovesIt) {
    test::TemporaryDirectory config;
    // The folder does not exist yet, so enable has to create it. The space in the path is there to
    // show that the Exec value gets quoted.
    XdgAutostartEntry entry(config / "autostart", "/opt/my apps/tessora");
    std::string error;
    EXPECT_FALSE(entry.isEnabled());
    ASSERT_TRUE(entry.enable(error)) << error;
    EXPECT_TRUE(entry.isEnabled());
    const auto written = AtomicFile::read(config / "autostart" / "com.tessora.app.desktop");
    ASSERT_TRUE(written);
    EXPECT_NE(written->find("[Desktop Entry]\nType=Application\n"), std::string::npos);
    EXPECT_NE(written->find("Exec=\"/opt/my apps/tessora\"\n"), std::string::npos);
    ASSERT_TRUE(entry.disable(error)) << error;
    EXPECT_FALSE(entry.isEnabled());
    // The file is already gone from the first disable, so this second call covers the repeated
    // case.
    EXPECT_TRUE(entry.disable(error)) << "nothing to remove is no failure";
}

TEST(XdgAutostartEntryTest, AnInstallWithItsMenuEntryStartsAtLoginByACopyOfIt) {
    test::TemporaryDirectory root;
    const auto menuEntry = root / "usr/share/applications/com.tessora.app.desktop";
    const std::string installed =
        "[Desktop Entry]\nType=Application\nName=Tessora\nComment[ru]=Исправляет слова\nIcon=com.tessora.app\n"
        "Exec=tessora\n";
    ASSERT_TRUE(AtomicFile::write(menuEntry, installed));
    XdgAutostartEntry entry(root / "home/.config/autostart", root / "usr/bin/tessora", menuEntry);
    std::string error;
    ASSERT_TRUE(entry.enable(error)) << error;
    // The copy must match byte for byte, including the translated comment and the unquoted Exec,
    // which differs from what a generated entry would contain.
    EXPECT_EQ(AtomicFile::read(entry.file()), installed);

    // The copy from the first enable is still in place, so the second one must replace it and not
    // keep what it finds.
    std::filesystem::remove(menuEntry);
    ASSERT_TRUE(entry.enable(error)) << error;
    const auto written = AtomicFile::read(entry.file());
    ASSERT_TRUE(written);
    EXPECT_NE(written->find("Exec=\"" + (root / "usr/bin/tessora").string() + "\"\n"), std::string::npos)
        << "without the menu entry it starts the executable itself";
}

TEST(XdgAutostartEntryTest, AnEntryTheDesktopHidIsNotEnabled) {
    test::TemporaryDirectory config;
    XdgAutostartEntry entry(config.path(), "/usr/bin/tessora");
    // Hidden=true is how a desktop switches an entry off without deleting it. The CRLF endings
    // check that a trailing carriage return does not spoil the value.
    ASSERT_TRUE(AtomicFile::write(entry.file(), "[Desktop Entry]\r\nType=Application\r\nHidden=true\r\n"));
    EXPECT_FALSE(entry.isEnabled());
    ASSERT_TRUE(AtomicFile::write(entry.file(), "[Desktop Entry]\nExec=tessora\n[Desktop Action x]\nHidden=true\n"));
    EXPECT_TRUE(entry.isEnabled()) << "only the main group counts";
}

TEST(XdgAutostartEntryTest, FailuresAreDescribed) {
    test::TemporaryDirectory config;
    // A plain file sits where the folder is needed, so nothing can be created beneath it and
    // enable has to fail with a message.
    ASSERT_TRUE(AtomicFile::write(config / "blocker", "a file where the folder should be"));
    XdgAutostartEntry entry(config / "blocker", "/usr/bin/tessora");
    std::string error;
    EXPECT_FALSE(entry.enable(error));
    EXPECT_NE(error.find("could not write the autostart entry"), std::string::npos) << error;
}

}  // namespace
}  // namespace tessora
