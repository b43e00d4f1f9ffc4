/*
 * Runs the built program as a child process and judges it from outside, by its exit status, its
 * printed output, the windows it opens and the keys that still reach another application. The
 * first tests need no working display, while those on the fixture share the session's private X
 * server, where a focused window receives what a simulated typist sends. They mostly wait for the
 * ready line before typing, because the child works at its own pace. Results that arrive
 * asynchronously are polled against a deadline, so a failure costs seconds instead of hanging the
 * run.
 */
#include "tests/qt/QtSession.h"
#include "tests/qt/TessoraProcess.h"
#include "tests/x11/KeyboardHolder.h"
#include "tests/x11/TestTypist.h"
#include "tests/x11/TestWindow.h"

#include <X11/extensions/XInput2.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <cstring>
#include <thread>

namespace tessora::test {
namespace {

std::vector<std::string> onTheSession() { return {"DISPLAY=" + QtSession::display()}; }

TEST(TessoraDaemonTest, CommandLineWithoutADesktop) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string output;
        std::string error;
    };
    // The last case puts an accepted option first, so the message must name the argument that was
    // not understood.
    const Case cases[] = {
        {{"--version"}, 0, std::string("tessora ") + TESSORA_VERSION + "\n", ""},
        {{"--help"}, 0, "Usage: tessora [options]", ""},
        {{"--verbose", "--frobnicate"}, 2, "", "tessora: unknown argument '--frobnicate'"},
    };
    for (const Case& c : cases) {
        TessoraProcess tessora(c.arguments, {"DISPLAY="});
        EXPECT_EQ(tessora.waitForExit(), c.status) << c.arguments.back();
        // rfind with position 0 matches only at the start, so the help case needs just the first
        // words of its text, and an empty expectation matches any output.
        EXPECT_EQ(tessora.standardOutput().rfind(c.output, 0), 0u) << tessora.standardOutput();
        EXPECT_EQ(tessora.standardError().rfind(c.error, 0), 0u) << tessora.standardError();
    }
}

TEST(TessoraDaemonTest, WithoutADisplayItSaysSoInOneLineAndFails) {
    // The first element spells out its type because the list's element type is deduced from it;
    // the bare braces around "--probe" would give none.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"--probe"}}) {
        TessoraProcess tessora(arguments, {"DISPLAY=:4097"});
        EXPECT_EQ(tessora.waitForExit(), 1);
        EXPECT_EQ(tessora.standardError(), "tessora: cannot open display ':4097'\n");
    }
}

TEST(TessoraDaemonTest, AProbeOfAWorkingDisplaySucceedsQuietly) {
    TessoraProcess tessora({"--probe"}, onTheSession());
    EXPECT_EQ(tessora.waitForExit(), 0);
    EXPECT_EQ(tessora.standardError(), "");
}

// A window of another application has the focus; the person types on the server's keyboard.
class TessoraOnTheSessionTest : public ::testing::Test {
protected:
    // Keys travel through the server and perhaps the program before they arrive, so the window's
    // events are pumped on every round until the text matches. The match is exact and covers
    // everything typed so far: a lost, doubled or reordered key leaves it unequal until the ten
    // seconds are over.
    bool windowShows(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            window.pump();
            if (window.text() == text) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Each test has its own fixture object, so one test's typed text is not carried into the next.
    TestWindow window{QtSession::display(), "Editor"};
    TestTypist typist{QtSession::display()};
};

TEST_F(TessoraOnTheSessionTest, KeysPassThroughItAndItLetsGoOfTheKeyboardOnTermination) {
    window.focus();
    TessoraProcess tessora({}, onTheSession());
    ASSERT_TRUE(tessora.waitUntilReady()) << tessora.standardError();
    EXPECT_TRUE(std::filesystem::is_directory(tessora.dataHome() / "Tessora")) << "its data folder";
    const std::string log = tessora.standardError();
    EXPECT_NE(log.find("running without the tray icon"), std::string::npos) << "Xvfb has no tray: " << log;
    typist.typeUsKeys("hello ");
    EXPECT_TRUE(windowShows("hello ")) << window.text();

    tessora.signal(SIGTERM);
    // The exit is awaited before more is typed, so "world" has to arrive with the program gone.
    EXPECT_EQ(tessora.waitForExit(), 0) << tessora.standardError();
    typist.typeUsKeys("world");
    EXPECT_TRUE(windowShows("hello world")) << window.text();
}

// A top-level window of that title is on the screen.
bool windowIsShown(const std::string& title) {
    Display* display = XOpenDisplay(QtSession::display().c_str());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() < deadline) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        // The tree is queried again on each round because the window may appear late. Only direct
        // children of the root are looked at; under a window manager that reparents windows, a
        // top-level window would sit deeper.
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        for (unsigned int i = 0; i < count && !shown; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes;
            if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
                // The title alone is not enough, since a window can have its name before it is
                // mapped; it counts once it is viewable.
                shown = title == name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                        attributes.map_state == IsViewable;
                XFree(name);
            }
        }
        // Xlib allocates the child list for the caller, so each round frees its own; it stays null
        // when there are no children.
        if (children != nullptr) XFree(children);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return shown;
}

TEST_F(TessoraOnTheSessionTest, ASecondStartSaysSoAndLeavesTheFirstAtWork) {
    window.focus();
    TessoraProcess first({}, onTheSession());
    ASSERT_TRUE(first.waitUntilReady()) << first.standardError();

    TessoraProcess second({}, onTheSession());
    // The later starts must end by themselves with status 0 while the first keeps running;
    // --settings additionally makes a window appear.
    EXPECT_EQ(second.waitForExit(10), 0);
    EXPECT_EQ(second.standardError(), "tessora: already running\n");
    TessoraProcess settings({"--settings"}, onTheSession());
    EXPECT_EQ(settings.waitForExit(10), 0);
    EXPECT_TRUE(windowIsShown("Tessora Settings")) << "the first opened its settings";

    // The settings window may have taken the focus, and the keys go to whichever window has it.
    window.focus();
    typist.typeUsKeys("hello ");
    EXPECT_TRUE(windowShows("hello ")) << window.text();
    first.signal(SIGTERM);
    EXPECT_EQ(first.waitForExit(), 0);
}

TEST_F(TessoraOnTheSessionTest, AStoppedProgramLetsGoOfTheKeyboardAndTakesItAgainWhenItGoesOn) {
    window.focus();
    TessoraProcess tessora({}, onTheSession());
    ASSERT_TRUE(tessora.waitUntilReady()) << tessora.standardError();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tessora.signal(SIGSTOP);
    // A stopped process runs none of its own code, so the keyboard has to be released from outside
    // it; the pause leaves time for that before typing.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    typist.typeUsKeys("typed");
    EXPECT_TRUE(windowShows("typed")) << window.text();

    tessora.signal(SIGCONT);
    EXPECT_TRUE(tessora.waitForLog("starting again")) << tessora.standardError();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The log line alone does not prove that the keyboard is held again, so this is polled
    // separately through the typist.
    while (!typist.keyboardIsHeld() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(typist.keyboardIsHeld()) << "watching the keyboard again";
    tessora.signal(SIGTERM);
    EXPECT_EQ(tessora.waitForExit(), 0) << tessora.standardError();
}

TEST_F(TessoraOnTheSessionTest, AKilledProgramLeavesTheKeyboardWorking) {
    window.focus();
    TessoraProcess tessora({}, onTheSession());
    ASSERT_TRUE(tessora.waitUntilReady()) << tessora.standardError();
    tessora.signal(SIGKILL);
    // A death by signal yields no exit status, unlike the SIGTERM tests, where the program ends
    // itself with 0.
    EXPECT_EQ(tessora.waitForExit(), std::nullopt) << "killed, not ended";
    typist.typeUsKeys("typed");
    EXPECT_TRUE(windowShows("typed")) << window.text();
}

TEST_F(TessoraOnTheSessionTest, KeyboardsHeldByAnotherProgramAreTakenOnceTheyAreFree) {
    window.focus();
    // The holder must have the keyboard before the program starts, and it sits behind a pointer so
    // that the test can release it midway.
    auto holder = std::make_unique<KeyboardHolder>(QtSession::display());
    ASSERT_TRUE(holder->grabbed());
    TessoraProcess tessora({}, onTheSession());
    EXPECT_TRUE(tessora.waitForLog("keyboard access still missing after settling — asking the user"))
        << tessora.standardError();
    // While another program holds the keyboard, the monitor must not have been started.
    EXPECT_EQ(tessora.standardError().find("starting EventMonitor"), std::string::npos) << tessora.standardError();

    holder.reset();
    // The limit is 5 seconds instead of the default 20, so noticing the free keyboard late also
    // fails.
    EXPECT_TRUE(tessora.waitForLog("keyboard access granted — starting the event monitor", 5))
        << "within one poll: " << tessora.standardError();
    window.focus();  // the settings window that asked for the keyboard took the focus
    typist.typeUsKeys("free ");
    EXPECT_TRUE(windowShows("free ")) << window.text();
    tessora.signal(SIGTERM);
    EXPECT_EQ(tessora.waitForExit(), 0) << tessora.standardError();
}

}  // namespace
}  // namespace tessora::test
