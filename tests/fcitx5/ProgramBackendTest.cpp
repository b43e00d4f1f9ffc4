// The real tessora program on an X server beside a real fcitx5 with the addon: the part that
// watches the keys is the one the applications type through, and when that changes (fcitx5
// quits, an application starts typing through it) the program follows within a second.
// gtest and Qt before Xlib, whose macros (None, Bool) break them.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/fcitx5/DBusTextField.h"
#include "tests/fcitx5/FcitxDaemon.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WaitFor.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/TestTypist.h"
#include "tests/x11/TestWindow.h"
#include "tests/x11/XvfbServer.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace tessora::test {
namespace {

class ProgramBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "fcitx5_program_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        std::string reason;
        server_ = XvfbServer::start(reason).release();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(server_, nullptr);
        daemon_ = FcitxDaemon::start();
        ASSERT_NE(daemon_, nullptr) << "fcitx5 with the addon did not start";
        window_ = std::make_unique<TestWindow>(server_->display(), "Editor");
        window_->focus();
        typist_ = std::make_unique<TestTypist>(server_->display());
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "tessora's log:\n" << contents(log_) << "fcitx5's log:\n" << daemon_->log();
        tessora_.reset();
    }

    void startTessora() {
        auto started = ChildProcess::start(
            {TESSORA_PROGRAM, "--verbose"},
            {"DISPLAY=" + server_->display(), "DBUS_SESSION_BUS_ADDRESS=" + daemon_->busAddress(),
             "XDG_CONFIG_HOME=" + (home_ / "config").string(), "XDG_DATA_HOME=" + (home_ / "data").string(),
             "XDG_RUNTIME_DIR=" + daemon_->runtimeFolder().string(), "LANG=C.UTF-8"},
            {}, log_.string());
        ASSERT_TRUE(started);
        tessora_.emplace(std::move(*started));
    }
    // The program logs afresh each time it starts again, into the same log.
    bool logShows(const std::string& line, double seconds, int times = 1) {
        return waitFor([&] { return occurrences(line) >= times; }, seconds);
    }
    int occurrences(const std::string& line) const {
        const auto log = contents(log_);
        int count = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }
    // The window reads its keys only when pumped.
    bool waitFor(const std::function<bool()>& condition, double seconds) {
        return test::waitFor([&] {
            window_->pump();
            return condition();
        }, seconds);
    }
    // A word typed on the X keyboard comes out fixed: the program watches it.
    bool programFixes() {
        typist_->typeUsKeys("ghbdtn ");
        return waitFor([&] { return window_->text().ends_with("привет "); }, 5);
    }

    static inline XvfbServer* server_ = nullptr;
    TemporaryDirectory home_;
    std::filesystem::path log_ = home_ / "tessora.log";
    std::unique_ptr<FcitxDaemon> daemon_;
    std::unique_ptr<TestWindow> window_;
    std::unique_ptr<TestTypist> typist_;
    std::optional<ChildProcess> tessora_;
};

const std::string watchesItself = "Tessora watches the X keyboard itself";
const std::string insideFcitx = "Tessora works inside Fcitx 5";
const std::string grabbed = "x11: grabbed keyboard";
const std::string theFace = "this program is its face";

TEST_F(ProgramBackend, AnFcitx5NoApplicationTypesThroughLeavesTheKeyboardToTheProgram) {
    startTessora();
    ASSERT_TRUE(logShows(watchesItself, 20));
    ASSERT_TRUE(logShows(grabbed, 20));
    ASSERT_TRUE(logShows("tessora[info] ready", 20));
    EXPECT_TRUE(programFixes()) << window_->text();
}

TEST_F(ProgramBackend, TheProgramTakesOverWhenTheFrameworkItFacedQuits) {
    const auto field = DBusTextField::open(daemon_->busAddress(), "editor");
    ASSERT_NE(field, nullptr);
    startTessora();
    ASSERT_TRUE(logShows(insideFcitx, 20));
    ASSERT_TRUE(logShows(theFace, 20));
    EXPECT_EQ(occurrences(grabbed), 0) << "the face holds no keyboard";

    daemon_->stop();
    ASSERT_TRUE(logShows(grabbed, 5));
    ASSERT_TRUE(logShows(watchesItself, 1));
    ASSERT_TRUE(logShows("tessora[info] ready", 10));
    EXPECT_TRUE(programFixes()) << window_->text();
}

// Restarted, the framework has no fields until the applications come back to it: the face
// stays the face, and never takes the keyboard meanwhile.
TEST_F(ProgramBackend, ARestartOfTheFrameworkLeavesTheProgramItsFace) {
    auto field = DBusTextField::open(daemon_->busAddress(), "editor");
    ASSERT_NE(field, nullptr);
    startTessora();
    ASSERT_TRUE(logShows(theFace, 20));
    field.reset();
    ASSERT_TRUE(daemon_->restart());
    field = DBusTextField::open(daemon_->busAddress(), "editor");
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(logShows(grabbed, 5)) << "the keyboard was taken";
    EXPECT_EQ(occurrences(theFace), 1) << "the program started again";
}

TEST_F(ProgramBackend, TheProgramLetsTheKeyboardGoOnceAnApplicationTypesThroughTheFramework) {
    startTessora();
    ASSERT_TRUE(logShows(grabbed, 20));
    const auto field = DBusTextField::open(daemon_->busAddress(), "editor");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(logShows(insideFcitx, 5));
    EXPECT_TRUE(waitFor([&] { return !typist_->keyboardIsHeld(); }, 5)) << "the keyboard is let go";
    ASSERT_TRUE(logShows(theFace, 10));
    ASSERT_TRUE(field->useInputMethod("keyboard-us"));
    field->type("ghbdtn ");
    EXPECT_EQ(field->text(), "привет ");
}

}  // namespace
}  // namespace tessora::test
