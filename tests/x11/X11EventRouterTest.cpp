#include "tests/x11/X11Fixture.h"
#include "platform/x11/X11Desktop.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimClipboard.h"
#include "support/VirtualTime.h"
#include "tests/x11/TestTypist.h"
#include "tests/x11/TestWindow.h"

#include <algorithm>

#include <linux/input-event-codes.h>

namespace tessora::test {
namespace {

constexpr std::uint64_t keyMask = (std::uint64_t{1} << static_cast<int>(EventType::keyDown)) |
                                  (std::uint64_t{1} << static_cast<int>(EventType::flagsChanged));
constexpr std::uint16_t keyC = KEY_C;

// The backend's whole event path on a private server: a window of another client has the
// focus, a typist presses the server's keyboard, and the tap's callback is the test's.
class X11EventRouterTest : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        window = std::make_unique<TestWindow>(server->display(), "Editor");
        window->focus();
        desktop = std::make_unique<X11Desktop>(*display, clipboard, time);
        typist = std::make_unique<TestTypist>(server->display());
    }
    void TearDown() override {
        tap.reset();
        desktop.reset();
    }
    void afterEvents() override {
        time.runReady();
        window->pump();
    }
    void startTap(std::function<TapVerdict(KeyboardEvent&)> callback) {
        tap = desktop->tapService().createTap(keyMask, std::move(callback));
        ASSERT_TRUE(tap);
        tap->setEnabled(true);
    }
    bool windowShows(const std::string& text) {
        return pumpUntil([&] { return window->text() == text; }, 3);
    }
    void post(std::uint16_t keyCode, std::uint64_t flags, std::string text = {}) {
        for (const bool down : {true, false}) {
            auto event = desktop->poster().createKeyEvent(keyCode, down);
            event->flags = flags;
            event->text = text;
            desktop->poster().post(*event);
        }
    }

    VirtualTime time;
    SimClipboard clipboard;
    std::unique_ptr<TestWindow> window;
    std::unique_ptr<X11Desktop> desktop;
    std::unique_ptr<TestTypist> typist;
    std::unique_ptr<EventTap> tap;
};

TEST_F(X11EventRouterTest, KeysPassTheCallbackInOrderWithTheirTextAndDroppedOnesVanish) {
    std::vector<std::string> seen;
    startTap([&](KeyboardEvent& event) {
        // Recorded before the verdict, so the dropped "x" is in the list although the window never
        // shows it.
        seen.push_back(event.text);
        return event.text == "x" ? TapVerdict::drop : TapVerdict::pass;
    });
    typist->typeUsKeys("hexllo");
    EXPECT_TRUE(windowShows("hello")) << window->text();
    EXPECT_EQ(seen, (std::vector<std::string>{"h", "e", "x", "l", "l", "o"})) << "key-ups are not watched";
}

TEST_F(X11EventRouterTest, ModifiersAreFlagsChangedEventsAndKeysCarryTheirFlags) {
    std::vector<KeyboardEvent> seen;
    startTap([&](KeyboardEvent& event) {
        seen.push_back(event);
        return TapVerdict::pass;
    });
    typist->press(KeyCode::leftShift);
    typist->tap(KeyCode::a);
    typist->release(KeyCode::leftShift);
    // The keyboard hands over one key at a time: Shift's release comes after the letter.
    ASSERT_TRUE(pumpUntil([&] { return window->text() == "A" && seen.size() >= 3; })) << window->text();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, EventType::flagsChanged);
    EXPECT_EQ(seen[0].flags, EventFlag::shift);
    EXPECT_EQ(seen[1].text, "A");
    EXPECT_EQ(seen[1].flags, EventFlag::shift);
    EXPECT_EQ(seen[2].flags, 0u);
    EXPECT_EQ(seen[1].targetPid, desktop->workspace().frontApplication()->pid);
}

TEST_F(X11EventRouterTest, PostedCharactersAreTypedInAnyLayoutAndTheGroupIsPutBack) {
    startTap([&](KeyboardEvent& event) {
        if (event.marker != 0 || event.keyCode != KeyCode::space) return TapVerdict::pass;
        for (const char* letter : {"п", "р", "и", "В", "е", "т", "→"}) post(0, 0, letter);
        return TapVerdict::drop;
    });
    typist->typeUsKeys(" ");
    EXPECT_TRUE(windowShows("приВет→")) << window->text();
    EXPECT_EQ(desktop->inputSources().currentKeyboardLayout()->id, "xkb:us");
}

// Clients take a key's release and its next press in one millisecond of the server's clock
// for the key held down, and LibreOffice drops such a pair: a word's backspaces and the
// letters of "ll", posted in one burst, must reach the window with stamps of their own.
TEST_F(X11EventRouterTest, AKeyPostedAgainRightAfterItsReleaseIsAFreshPressNotItsAutoRepeat) {
    startTap([](KeyboardEvent&) { return TapVerdict::pass; });
    typist->typeUsKeys("abcd");
    ASSERT_TRUE(windowShows("abcd"));
    for (int i = 0; i < 3; ++i) post(KeyCode::backspace, 0);
    for (const char* letter : {"l", "l", "o"}) post(0, 0, letter);
    EXPECT_TRUE(windowShows("allo")) << window->text();
    const auto& events = window->keyEvents();
    int heldLookalikes = 0;
    for (std::size_t i = 1; i < events.size(); ++i) {
        const XKeyEvent& release = events[i - 1];
        const XKeyEvent& press = events[i];
        if (release.type == KeyRelease && press.type == KeyPress && press.keycode == release.keycode &&
            press.time == release.time) {
            ++heldLookalikes;
        }
    }
    EXPECT_EQ(heldLookalikes, 0) << "of " << events.size() << " key events";
}

TEST_F(X11EventRouterTest, PostedKeysGoWithExactlyTheirModifiersWhateverTheUserHolds) {
    startTap([](KeyboardEvent&) { return TapVerdict::pass; });
    typist->press(KeyCode::leftShift);
    ASSERT_TRUE(pumpUntil([&] { return !window->keyLog().empty(); }));
    post(KeyCode::a, 0);
    post(KeyCode::a, EventFlag::shift);
    typist->release(KeyCode::leftShift);
    EXPECT_TRUE(windowShows("aA")) << window->text();
}

// A posted key is typed with its own modifiers wherever it goes: a user's Super chord
// replayed after a hold is no Control chord, and reaches a terminal too. (The editor
// chooses each application's copy and paste chords itself.)
TEST_F(X11EventRouterTest, PostedShortcutsKeepTheirModifiersInEveryApplication) {
    startTap([](KeyboardEvent&) { return TapVerdict::pass; });
    for (const char* windowClass : {"Editor", "kitty", "XTerm"}) {
        TestWindow target(server->display(), windowClass);
        target.focus();
        ASSERT_TRUE(pumpUntil([&] {
            return desktop->workspace().frontApplication() && desktop->workspace().frontApplication()->id == windowClass;
        })) << windowClass;
        post(keyC, EventFlag::super);
        post(keyC, EventFlag::control);
        post(0, 0, "!");  // everything before it has arrived when it has
        pumpUntil([&] {
            target.pump();
            return target.text().find('!') != std::string::npos;
        });
        EXPECT_EQ(target.text(), "c^c!") << windowClass;
        std::vector<unsigned int> states;
        for (const XKeyEvent& event : target.keyEvents()) {
            if (event.type == KeyPress && event.keycode == keyC + 8) states.push_back(event.state & (Mod4Mask | ControlMask));
        }
        EXPECT_EQ(states, (std::vector<unsigned int>{Mod4Mask, ControlMask})) << windowClass;
    }
}

TEST_F(X11EventRouterTest, WithoutATapOrWithSecureInputKeysPassUntouched) {
    int calls = 0;
    startTap([&](KeyboardEvent&) {
        ++calls;
        return TapVerdict::drop;
    });
    tap->setEnabled(false);
    typist->typeUsKeys("ab");
    EXPECT_TRUE(windowShows("ab"));
    tap->setEnabled(true);
    // Reports a grab directly, without any client making one; the tap stays enabled, yet its
    // callback must not run.
    desktop->secureInput().grabChanged(true);
    typist->typeUsKeys("cd");
    EXPECT_TRUE(windowShows("abcd"));
    // Covers both stretches, the disabled tap and the secure input: a single call would also have
    // dropped its key.
    EXPECT_EQ(calls, 0);
    tap.reset();
    typist->typeUsKeys("e");
    EXPECT_TRUE(windowShows("abcde")) << "the keyboards are given back with the tap";
    EXPECT_FALSE(desktop->grabs().isHolding());
}

// Keys typed faster than the program takes them wait at the server, frozen; when the tap
// goes, the keyboards are let go of with some still there. They reach the window all the
// same, Shift's release among them: the last letter is not a capital.
TEST_F(X11EventRouterTest, KeysTheKeyboardsStillHoldWhenTheTapGoesReachTheWindow) {
    startTap([](KeyboardEvent&) { return TapVerdict::pass; });
    typist->press(KeyCode::leftShift);
    typist->tap(KeyCode::a);
    typist->release(KeyCode::leftShift);
    typist->tap(KeyCode::s);
    tap.reset();
    EXPECT_TRUE(windowShows("As")) << window->text();
    EXPECT_FALSE(desktop->grabs().isHolding());
}

TEST_F(X11EventRouterTest, AnAltTapTheProgramActsOnIsLetGoQuietlyBeforeItsKeys) {
    std::unique_ptr<EventTap> next;
    std::function<TapVerdict(KeyboardEvent&)> callback = [&](KeyboardEvent& event) {
        if (event.type != EventType::flagsChanged || event.flags != 0 || event.marker != 0) {
            return TapVerdict::pass;
        }
        tap->invalidate();  // as the hotkey does: its tap is off while it types
        post(KeyCode::backspace, 0);
        next = desktop->tapService().createTap(keyMask, callback);
        next->setEnabled(true);
        return TapVerdict::pass;
    };
    startTap(callback);
    typist->typeUsKeys("ab");
    typist->tap(KeyCode::leftAlt);
    const auto& log = window->keyLog();
    EXPECT_TRUE(pumpUntil([&] { return window->text() == "a" && !log.empty() && log.back() == "-BackSpace"; }, 3))
        << window->text();
    const auto altUp = std::find(log.begin(), log.end(), "-Alt_L");
    ASSERT_NE(altUp, log.end());
    EXPECT_EQ(std::vector<std::string>(altUp - 2, altUp + 3),
              (std::vector<std::string>{"+Control_L", "-Control_L", "-Alt_L", "+BackSpace", "-BackSpace"}));
}

}  // namespace
}  // namespace tessora::test
