// A real fcitx5 daemon with the addon, on a private session bus, typed at through a text
// field that speaks to it over D-Bus as GTK's and Qt's modules do.
#include "tests/fcitx5/DBusTextField.h"
#include "tests/fcitx5/FcitxDaemon.h"

#include <fcitx-utils/keysym.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <vector>

namespace tessora::test {
namespace {

// XKB keycodes are the kernel's codes plus 8: left Alt is 56 + 8.
constexpr std::uint32_t altCode = 64;

// One daemon serves the whole suite, while each test opens a field of its own and goes back to
// keyboard-us, so a layout chosen by an earlier test does not carry over.
class DaemonEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps references to argc and argv, so they must outlive this function.
        static int argc = 1;
        static char name[] = "fcitx5_daemon_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) application_ = new QCoreApplication(argc, argv);
        // Null when the start failed; SetUp() then fails each test. Otherwise TearDownTestSuite()
        // owns the deletion.
        daemon_ = FcitxDaemon::start().release();
    }
    static void TearDownTestSuite() {
        delete daemon_;
        daemon_ = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(daemon_, nullptr) << "fcitx5 with the addon did not start";
        field_ = DBusTextField::open(daemon_->busAddress(), "editor");
        ASSERT_NE(field_, nullptr) << daemon_->log();
        ASSERT_TRUE(field_->useInputMethod("keyboard-us"));
    }
    void TearDown() override {
        if (HasFailure() && daemon_) std::cerr << daemon_->log();
    }

    static inline QCoreApplication* application_ = nullptr;
    static inline FcitxDaemon* daemon_ = nullptr;
    std::unique_ptr<DBusTextField> field_;
};

TEST_F(DaemonEndToEnd, FixesWordsTypedInTheLatinLayoutIntoRussian) {
    field_->type("ghbdtn vbh ");
    EXPECT_EQ(field_->text(), "привет мир ");
}

// On the Russian layout these keys give "руддщ", which the fix has to turn back.
TEST_F(DaemonEndToEnd, FixesWordsTypedInTheRussianLayoutIntoEnglish) {
    ASSERT_TRUE(field_->useInputMethod("keyboard-ru"));
    field_->type("hello ");
    EXPECT_EQ(field_->text(), "hello ");
}

TEST_F(DaemonEndToEnd, AnAltTapUndoesTheFix) {
    field_->type("ghbdtn ");
    ASSERT_EQ(field_->text(), "привет ");
    field_->tap(FcitxKey_Alt_L, altCode);
    EXPECT_EQ(field_->text(), "ghbdtn ");
}

// Another program keeps an flock on the user's configuration and data folders (a backup or
// sync tool, an editor's lock): the addon's stores lock files of their own, so the
// framework starts as it always does, and the words are fixed.
TEST_F(DaemonEndToEnd, FoldersLockedByAnotherProgramDoNotHoldUpTheStart) {
    const auto config = daemon_->preferencesFile().parent_path();
    std::vector<int> held;
    for (const auto& folder : {config, config.parent_path() / "data" / "Tessora"}) {
        held.push_back(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_EQ(::flock(held.back(), LOCK_EX | LOCK_NB), 0) << folder;
    }
    const bool ready = daemon_->restart();
    for (const int descriptor : held) ::close(descriptor);
    ASSERT_TRUE(ready) << "the framework's start waited for the folders";
    field_ = DBusTextField::open(daemon_->busAddress(), "editor");
    ASSERT_NE(field_, nullptr);
    ASSERT_TRUE(field_->useInputMethod("keyboard-us"));
    field_->type("ghbdtn ");
    EXPECT_EQ(field_->text(), "привет ");
}

}  // namespace
}  // namespace tessora::test
