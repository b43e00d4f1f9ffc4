/*
 * Checks how desktop entry files are parsed and which applications folder is chosen. The parsing
 * tests write small files into a temporary folder and read them back as an id and a name. The
 * folder tests build data folders under a temporary root, point the two XDG variables at them and
 * compare the chosen path. Those variables belong to the whole process, so the fixture saves and
 * restores them around each test.
 */
#include "platform/xdg/DesktopEntry.h"

#include "support/AtomicFile.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tessora {
namespace {

// One file to write and what reading it must give. An empty name means that the entry has none,
// which is still a valid entry.
struct EntryCase {
    const char* file;
    const char* contents;
    const char* id;
    const char* name;
};

TEST(DesktopEntryTest, TheIdIsTheWindowClassElseTheFileName) {
    // The rows cover the edge cases: an empty StartupWMClass counts as absent, CRLF endings and
    // spaces around "=" are dropped, and "\s" becomes a space. Of two Name lines the first wins,
    // Name[ru] is not taken for Name, and keys in an action group are ignored. A file without the
    // .desktop suffix keeps its whole name as id.
    const EntryCase cases[] = {
        {"org.gnome.TextEditor.desktop", "[Desktop Entry]\nName=Text Editor\nStartupWMClass=gnome-text-editor\n",
         "gnome-text-editor", "Text Editor"},
        {"firefox.desktop", "[Desktop Entry]\nType=Application\nName=Firefox\n", "firefox", "Firefox"},
        {"blank-class.desktop", "[Desktop Entry]\nName=Blank\nStartupWMClass=\n", "blank-class", "Blank"},
        {"spaced.desktop", "[Desktop Entry]\r\nName = Spaced\\sOut \r\nStartupWMClass =  Spaced\r\n", "Spaced",
         "Spaced Out"},
        {"no-name.desktop", "# installed by hand\n[Desktop Entry]\nExec=tool\n", "no-name", ""},
        {"localized.desktop", "[Desktop Entry]\nName[ru]=Почта\nName=Mail\nName=Second Mail\n", "localized", "Mail"},
        {"actions.desktop",
         "[Desktop Entry]\nName=Main\n[Desktop Action new]\nName=New Window\nStartupWMClass=wrong\n", "actions",
         "Main"},
        {"script", "[Desktop Entry]\nName=Script\n", "script", "Script"},
    };
    test::TemporaryDirectory folder;
    for (const EntryCase& c : cases) {
        ASSERT_TRUE(AtomicFile::write(folder / c.file, c.contents));
        const auto entry = DesktopEntry::read(folder / c.file);
        ASSERT_TRUE(entry) << c.file;
        EXPECT_EQ(entry->id, c.id) << c.file;
        EXPECT_EQ(entry->name, c.name) << c.file;
    }
}

TEST(DesktopEntryTest, WhatIsNoDesktopEntryReadsAsNone) {
    test::TemporaryDirectory folder;
    EXPECT_FALSE(DesktopEntry::read(folder / "missing.desktop"));
    // Well formed, but without the [Desktop Entry] group, so the Name it holds does not make it an
    // entry.
    ASSERT_TRUE(AtomicFile::write(folder / "other.desktop", "[Desktop Action new]\nName=New Window\n"));
    EXPECT_FALSE(DesktopEntry::read(folder / "other.desktop"));
    ASSERT_TRUE(AtomicFile::write(folder / "empty.desktop", ""));
    EXPECT_FALSE(DesktopEntry::read(folder / "empty.desktop"));
}

// Sets the two data variables for one test and puts them back after.
class InstalledEntriesFolderTest : public ::testing::Test {
protected:
    InstalledEntriesFolderTest() {
        for (auto& [name, saved] : saved_) {
            // The value is copied into a string because later setenv calls may invalidate the
            // pointer from getenv. A null leaves the optional empty.
            if (const char* value = std::getenv(name)) saved = value;
        }
    }
    ~InstalledEntriesFolderTest() override {
        for (const auto& [name, saved] : saved_) {
            // An empty optional means the variable was not set before. It is removed again, since
            // set but empty is a different state from unset.
            if (saved) {
                ::setenv(name, saved->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }

    void point(const std::string& dataHome, const std::string& dataDirs) {
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        ::setenv("XDG_DATA_DIRS", dataDirs.c_str(), 1);
    }
    // The search looks for the "applications" folder inside a data folder, so a data folder
    // without this call has no entries to offer.
    void makeApplications(const std::filesystem::path& dataFolder) {
        std::filesystem::create_directories(dataFolder / "applications");
    }

    test::TemporaryDirectory root;

private:
    std::pair<const char*, std::optional<std::string>> saved_[2] = {{"XDG_DATA_HOME", {}}, {"XDG_DATA_DIRS", {}}};
};

TEST_F(InstalledEntriesFolderTest, TheUsersOwnFolderComesFirst) {
    makeApplications(root / "home");
    makeApplications(root / "system");
    point((root / "home").string(), (root / "system").string());
    EXPECT_EQ(DesktopEntry::installedEntriesFolder(), root / "home" / "applications");
}

TEST_F(InstalledEntriesFolderTest, TheFirstSystemFolderWithEntriesFollows) {
    makeApplications(root / "second");
    makeApplications(root / "third");
    // Neither "home" nor "first" was created, and the relative path is passed over, so "second" is
    // the first match. "third" exists too and shows that the order of the list decides.
    point((root / "home").string(),
          "relative/share:" + (root / "first").string() + ":" + (root / "second").string() + ":" +
              (root / "third").string());
    EXPECT_EQ(DesktopEntry::installedEntriesFolder(), root / "second" / "applications");
}

TEST_F(InstalledEntriesFolderTest, WithoutAnyTheSystemsUsualFolder) {
    // Neither folder exists, which leaves the fixed system path as the answer.
    point((root / "home").string(), (root / "nowhere").string());
    EXPECT_EQ(DesktopEntry::installedEntriesFolder(), "/usr/share/applications");
}

}  // namespace
}  // namespace tessora
