// The real `tessora` on a private X server: a stand-in application and a real xterm take
// the keys a typist presses on the server's keyboard.
#include <gtest/gtest.h>

#include "data/AutoreplaceStore.h"
#include "data/PreferenceKeys.h"
#include "platform/KeyCodes.h"
#include "support/FilePreferencesStore.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/TestTypist.h"
#include "tests/x11/TestWindow.h"
#include "tests/x11/XvfbServer.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace tessora::test {
namespace {

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool waitFor(const std::function<bool()>& condition, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class TessoraEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string reason;
        server = XvfbServer::start(reason);
        if (!server) FAIL() << reason;
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        ASSERT_TRUE(server);
        ASSERT_TRUE(server->setKeymap("us,ru", "grp:alt_shift_toggle"));
        display = XOpenDisplay(server->display().c_str());
        ASSERT_NE(display, nullptr);
        XkbLockGroup(display, XkbUseCoreKbd, 0);
        XSync(display, False);
        typist = std::make_unique<TestTypist>(server->display());
    }
    void TearDown() override {
        if (HasFailure() && !log.empty()) std::cerr << "tessora's log:\n" << contents(log);
        tessora.reset();
        application.reset();
        typist.reset();
        if (display != nullptr) XCloseDisplay(display);
    }

    std::vector<std::string> environment() const {
        return {"DISPLAY=" + server->display(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                "XDG_DATA_HOME=" + (home / "data").string(), "LANG=C.UTF-8"};
    }
    std::filesystem::path dataFolder() const { return home / "data" / "Tessora"; }

    void excludeApplication(const std::string& windowClass) {
        FilePreferencesStore preferences(home / "config" / "com.tessora.app.json");
        preferences.setStringArray(PreferenceKey::excludedApplicationIDs, {windowClass});
        preferences.waitForPendingWrites();
    }
    void addRule(const std::string& trigger, const std::string& replacement) {
        std::filesystem::create_directories(dataFolder());
        AutoreplaceStore(dataFolder() / AutoreplaceStore::fileName).add(trigger, replacement, false);
    }

    void startApplication(const std::string& windowClass = "Editor") {
        report = home / ("window-" + windowClass + ".txt");
        auto started = ChildProcess::start({TEST_WINDOW_PROGRAM, windowClass, report.string()}, environment());
        ASSERT_TRUE(started);
        application.emplace(std::move(*started));
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(report); }));
    }
    void startTessora() {
        log = home / "tessora.log";
        auto started = ChildProcess::start({TESSORA_PROGRAM, "--verbose"}, environment(), {}, log.string());
        ASSERT_TRUE(started);
        tessora.emplace(std::move(*started));
        ASSERT_TRUE(waitFor([&] { return contents(log).find("tessora[info] ready\n") != std::string::npos; }, 20)) << contents(log);
        ASSERT_TRUE(waitFor([&] { return typist->keyboardIsHeld(); })) << "the keyboard is grabbed";
    }
    void start() {
        startApplication();
        startTessora();
    }

    std::string text() const { return contents(report); }
    bool shows(const std::string& expected, double seconds = 5) {
        return waitFor([&] { return text() == expected; }, seconds);
    }
    // A mapped top-level window of that class: one that can take the focus.
    Window viewableWindowOfClass(const std::string& windowClass) const {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        Window found = None;
        for (unsigned int i = 0; i < count; ++i) {
            XClassHint hint{nullptr, nullptr};
            XWindowAttributes attributes;
            if (XGetClassHint(display, children[i], &hint) == 0) continue;
            if (hint.res_class != nullptr && hint.res_class == windowClass &&
                XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable) {
                found = children[i];
            }
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        if (children != nullptr) XFree(children);
        return found;
    }
    unsigned int heldModifiers() const {
        XkbStateRec state;
        XkbGetState(display, XkbUseCoreKbd, &state);
        return state.base_mods;
    }
    int group() const {
        XkbStateRec state;
        XkbGetState(display, XkbUseCoreKbd, &state);
        return state.locked_group;
    }
    void lockGroup(int group) {
        XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned int>(group));
        XSync(display, False);
    }

    static std::unique_ptr<XvfbServer> server;
    TemporaryDirectory home;
    Display* display = nullptr;
    std::unique_ptr<TestTypist> typist;
    std::optional<ChildProcess> application;
    std::optional<ChildProcess> tessora;
    std::filesystem::path report;
    std::filesystem::path log;
};

std::unique_ptr<XvfbServer> TessoraEndToEnd::server;

TEST_F(TessoraEndToEnd, WrongLayoutWordsAreFixedAndTheRussianGroupLocked) {
    start();
    typist->typeUsKeys("ghbdtn ");
    ASSERT_TRUE(shows("привет ")) << text();
    typist->typeUsKeys("vbh ");
    EXPECT_TRUE(shows("привет мир ")) << text();
    EXPECT_EQ(group(), 1);
}

TEST_F(TessoraEndToEnd, KeysTypedDuringACorrectionLandAfterItInOrder) {
    start();
    typist->typeUsKeys("ghbdtn vbh ntrcn ");
    EXPECT_TRUE(shows("привет мир текст ")) << text();
}

TEST_F(TessoraEndToEnd, AnAltTapRightAfterACorrectionUndoesIt) {
    start();
    typist->typeUsKeys("ghbdtn ");
    ASSERT_TRUE(shows("привет ")) << text();
    typist->tap(KeyCode::option);
    EXPECT_TRUE(shows("ghbdtn ")) << text();
    EXPECT_TRUE(waitFor([&] { return group() == 0; }));
    EXPECT_TRUE(waitFor([&] { return heldModifiers() == 0; })) << "Alt is let go";
}

TEST_F(TessoraEndToEnd, AutoreplaceExpandsAndANumberSlipIsFixed) {
    addRule("omw", "on my way");
    start();
    typist->typeUsKeys("omw ");
    ASSERT_TRUE(shows("on my way ")) << text();
    lockGroup(1);
    typist->typeUsKeys("5. ");
    EXPECT_TRUE(shows("on my way 5. ")) << text();
}

TEST_F(TessoraEndToEnd, AnExcludedApplicationIsLeftAlone) {
    excludeApplication("Editor");
    start();
    typist->typeUsKeys("ghbdtn ");
    EXPECT_FALSE(shows("привет ", 1));
    EXPECT_EQ(text(), "ghbdtn ");
}

TEST_F(TessoraEndToEnd, APasswordPromptHoldingTheKeyboardGetsKeysUntouched) {
    start();
    TestWindow prompt(server->display(), "Prompt");
    ASSERT_TRUE(prompt.grabKeyboard());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the grab reaches tessora as a focus change
    typist->typeUsKeys("ghbdtn ");
    EXPECT_TRUE(waitFor([&] {
        prompt.pump();
        return prompt.text() == "ghbdtn ";
    })) << prompt.text();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    prompt.pump();
    EXPECT_EQ(prompt.text(), "ghbdtn ") << "nothing was corrected";
    EXPECT_EQ(contents(log).find("ghbdtn"), std::string::npos) << "typed text never reaches the log";
}

TEST_F(TessoraEndToEnd, AfterTessoraIsKilledTheKeyboardTypesNormally) {
    start();
    tessora->signal(SIGKILL);
    tessora->waitForExit(5);
    typist->typeUsKeys("ghbdtn ");
    EXPECT_TRUE(shows("ghbdtn ")) << text();
}

// xterm sends the keys to a shell pipeline; its line reaches the file with Return. The shell
// starting tells that xterm reads its keyboard.
TEST_F(TessoraEndToEnd, AWordInARealXtermIsFixedToo) {
    const auto output = home / "xterm.txt";
    const auto started = home / "xterm-started";
    auto xterm = ChildProcess::start(
        {"xterm", "-u8", "-e", "sh", "-c", "touch " + started.string() + "; cat > " + output.string()}, environment());
    ASSERT_TRUE(xterm);
    Window terminal = None;
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(started); }));
    ASSERT_TRUE(waitFor([&] { return (terminal = viewableWindowOfClass("XTerm")) != None; }));
    XSetInputFocus(display, terminal, RevertToParent, CurrentTime);
    XSync(display, False);
    startTessora();
    typist->typeUsKeys("ghbdtn vbh ");
    typist->tap(KeyCode::returnKey);
    EXPECT_TRUE(waitFor([&] { return contents(output) == "привет мир \n"; })) << contents(output);
}

}  // namespace
}  // namespace tessora::test
