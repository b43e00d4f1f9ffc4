/*
 * Plays a person at a simulated desktop who types text, holds modifiers, toggles Caps Lock,
 * switches layouts and clicks. An action enters through the desktop object, passes the tap if the
 * test installed one, and shows up as delivered events and as changes to a text field. The tests
 * compare those ends: the fields of an event, the flags still held, the text, and trace(), which
 * sums up the events in one line. Layout, locks and held keys last from one call to the next, so
 * the order of calls within a test matters.
 */
#include "SimDesktopFixture.h"

#include "platform/sim/SimTextField.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <ostream>

namespace tessora {
namespace {

class SimUserTest : public SimDesktopFixture {
protected:
    // ASSERT_TRUE needs a void function and returns from this helper alone: with an unknown id the
    // failure is recorded and the calling test runs on in the layout it had.
    void makeCurrent(const std::string& id) {
        const auto source = desktop.inputSources().find(id);
        ASSERT_TRUE(source.has_value()) << id;
        desktop.inputSources().makeCurrent(*source);
    }

    // Needs at least one delivered event, since back() of an empty container is undefined.
    const KeyboardEvent& lastDelivered() const { return desktop.deliveredEvents().back().event; }
};

// The typed text picks the keys and the layout decides the outcome: a character the current layout
// lacks is typed with the key another layout has it on, and received is what the current layout
// makes of that key.
struct Typing {
    const char* layout;
    const char* typed;
    const char* received;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Typing; without it a failing case is shown as raw bytes.
void PrintTo(const Typing& t, std::ostream* out) { *out << t.layout << " types " << t.typed; }

class SimUserTypingTest : public SimUserTest, public testing::WithParamInterface<Typing> {};

TEST_P(SimUserTypingTest, TheApplicationGetsWhatTheKeysTypeInTheCurrentLayout) {
    makeCurrent(GetParam().layout);

    ASSERT_TRUE(desktop.typeText(GetParam().typed));

    EXPECT_EQ(desktop.field().text(), GetParam().received);
}

// In the third row the letters come out Russian but the comma stays: the Russian layout has a
// comma of its own, so that key is used and not the US one, which would give б. In the fourth, Ж
// is Shift with the semicolon key and arrives as a colon, у as e and к as r.
INSTANTIATE_TEST_SUITE_P(Layouts, SimUserTypingTest,
                         testing::Values(Typing{"xkb:ru", "ghbdtn", "привет"},
                                         Typing{"xkb:us", "привет", "ghbdtn"},
                                         Typing{"xkb:ru", "Hello, World", "Руддщ, Цщкдв"},
                                         // Keys only the other layout has, mixed with shared ones.
                                         Typing{"xkb:us", "Жук 1!", ":er 1!"},
                                         Typing{"xkb:us", "a\nb", "a\nb"}));

TEST_F(SimUserTest, KeyEventsCarryKeyFlagsTextTimeAndTarget) {
    // The half second shows up in the expected timestamp, so events must be stamped from the
    // simulated clock.
    desktop.time().sleep(0.5);

    ASSERT_TRUE(desktop.typeText("Ж"));

    // Ж needs Shift, yet two events arrive and not four: typeText puts the flag on the key's own
    // events and sends none for Shift. The assertion also guards the indexing below.
    ASSERT_EQ(desktop.deliveredEvents().size(), 2u);
    KeyboardEvent expected;
    expected.type = EventType::keyDown;
    expected.keyCode = KEY_SEMICOLON;
    expected.flags = EventFlag::shift;
    expected.timestamp = 1'000'500'000'000;
    expected.targetPid = 4242;
    expected.text = ":";
    EXPECT_EQ(desktop.deliveredEvents()[0].event, expected);
    // The key-up differs in its type alone; it repeats the text and flags, and even the timestamp,
    // as typing takes no simulated time.
    expected.type = EventType::keyUp;
    EXPECT_EQ(desktop.deliveredEvents()[1].event, expected);
}

TEST_F(SimUserTest, TextWithACharacterNoLayoutHasTypesNothing) {
    installTap();

    // The first three characters could be typed, but the text is refused as a whole before any key
    // goes out, so a caller never has half a text to clean up.
    EXPECT_FALSE(desktop.typeText("ok 字"));

    EXPECT_TRUE(desktop.deliveredEvents().empty());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(desktop.field().text(), "");
}

struct Modifier {
    std::uint16_t keyCode;
    std::uint64_t flag;
};

void PrintTo(const Modifier& m, std::ostream* out) { *out << "key " << m.keyCode; }

class SimUserModifierTest : public SimUserTest, public testing::WithParamInterface<Modifier> {};

// A flagsChanged event carries the flags as they are after the change: the press already has the
// new flag, the release no longer does. Left and right keys share a flag and differ in the key
// code.
TEST_P(SimUserModifierTest, HoldingAModifierKeySetsItsFlag) {
    const auto [keyCode, flag] = GetParam();

    desktop.pressModifier(keyCode);
    EXPECT_EQ(desktop.heldFlags(), flag);
    EXPECT_EQ(lastDelivered().type, EventType::flagsChanged);
    EXPECT_EQ(lastDelivered().keyCode, keyCode);
    EXPECT_EQ(lastDelivered().flags, flag);

    desktop.pressKey(KeyCode::s);
    EXPECT_EQ(lastDelivered().flags, flag);

    desktop.releaseModifier(keyCode);
    EXPECT_EQ(desktop.heldFlags(), 0u);
    EXPECT_EQ(lastDelivered().type, EventType::flagsChanged);
    EXPECT_EQ(lastDelivered().flags, 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, SimUserModifierTest,
                         testing::Values(Modifier{KeyCode::leftShift, EventFlag::shift},
                                         Modifier{KeyCode::rightShift, EventFlag::shift},
                                         Modifier{KeyCode::leftControl, EventFlag::control},
                                         Modifier{KeyCode::rightControl, EventFlag::control},
                                         Modifier{KeyCode::leftAlt, EventFlag::alt},
                                         Modifier{KeyCode::rightAlt, EventFlag::alt},
                                         Modifier{KeyCode::leftSuper, EventFlag::super},
                                         Modifier{KeyCode::rightSuper, EventFlag::super}));

// Shift is tracked by key and not as one on/off state: letting go of the left key must not clear
// the flag while the right one is down.
TEST_F(SimUserTest, AModifierStaysHeldWhileEitherOfItsKeysIsDown) {
    desktop.pressModifier(KeyCode::leftShift);
    desktop.pressModifier(KeyCode::rightShift);
    desktop.releaseModifier(KeyCode::leftShift);
    EXPECT_EQ(desktop.heldFlags(), EventFlag::shift);

    desktop.pressKey(KeyCode::s);
    EXPECT_EQ(desktop.field().text(), "S");

    desktop.releaseModifier(KeyCode::rightShift);
    EXPECT_EQ(desktop.heldFlags(), 0u);
}

TEST_F(SimUserTest, CapsLockTogglesWhenPressed) {
    makeCurrent("xkb:ru");

    desktop.pressModifier(KeyCode::capsLock);
    desktop.releaseModifier(KeyCode::capsLock);
    EXPECT_EQ(desktop.heldFlags(), EventFlag::capsLock);
    // typeText does not make up for the lock: ghb comes out as ПРИ while it is on, and dtn as вет
    // once the second press has turned it off.
    ASSERT_TRUE(desktop.typeText("ghb"));
    EXPECT_EQ(lastDelivered().flags, EventFlag::capsLock);

    desktop.pressModifier(KeyCode::capsLock);
    desktop.releaseModifier(KeyCode::capsLock);
    EXPECT_EQ(desktop.heldFlags(), 0u);
    ASSERT_TRUE(desktop.typeText("dtn"));

    EXPECT_EQ(desktop.field().text(), "ПРИвет");
    // Only the presses tell the system anything.
    EXPECT_EQ(trace(), "F#58 DП UП DР UР DИ UИ F#58 Dв Uв Dе Uе Dт Uт");
}

// pressModifier takes other keys too and then sends a plain key-down and key-up, with no
// flagsChanged; the layout switch chord that ends in Space relies on this.
TEST_F(SimUserTest, ANonModifierKeyHeldIsAKey) {
    desktop.pressModifier(KeyCode::s);
    desktop.releaseModifier(KeyCode::s);

    EXPECT_EQ(desktop.heldFlags(), 0u);
    EXPECT_EQ(trace(), "Ds Us");
}

// The flags are read while the Caps Lock key is down, the text after it is let go, so a Control
// that was merely held has no effect on the letter, while a lock has.
struct CapsKeyCase {
    const char* option;
    std::uint64_t flagsWhileHeld;
    const char* typed;
};

// What the Caps Lock key does is the keymap's, and only a real lock changes the case.
TEST_F(SimUserTest, TheCapsLockKeyDoesWhatTheKeymapSays) {
    const CapsKeyCase cases[] = {
        {"", EventFlag::capsLock, "A"},
        {"ctrl:nocaps", EventFlag::control, "a"},
        {"caps:escape", 0, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // Hides the fixture's desktop: a fresh one for each case keeps a lock or typed text from
        // reaching the next.
        SimDesktop desktop;
        desktop.setKeyboardOptions({c.option});
        desktop.pressModifier(KeyCode::capsLock);
        EXPECT_EQ(desktop.heldFlags(), c.flagsWhileHeld);
        desktop.releaseModifier(KeyCode::capsLock);
        desktop.pressKey(KeyCode::a);
        EXPECT_EQ(desktop.field().text(), c.typed);
    }
}

TEST_F(SimUserTest, CapsLockMayBeOnAtStart) {
    desktop.setCapsLock(true);
    ASSERT_TRUE(desktop.typeText("ab"));
    EXPECT_EQ(desktop.field().text(), "AB");
    EXPECT_EQ(lastDelivered().flags, EventFlag::capsLock);
}

struct SwitchChordCase {
    const char* option;
    std::vector<std::uint16_t> chord;  // held in order, let go in reverse
};

// The keymap's own switch reaches the application as keys and switches the layout there;
// the key that did it says so.
TEST_F(SimUserTest, TheKeymapsLayoutSwitchSwitchesWhereTheKeysArrive) {
    const SwitchChordCase cases[] = {
        {"grp:alt_shift_toggle", {KeyCode::leftAlt, KeyCode::leftShift}},
        {"grp:alt_shift_toggle", {KeyCode::leftShift, KeyCode::leftAlt}},
        {"grp:toggle", {KeyCode::rightAlt}},
        {"grp:caps_toggle", {KeyCode::capsLock}},
        {"grp:ctrl_shift_toggle", {KeyCode::leftControl, KeyCode::leftShift}},
        {"grp:win_space_toggle", {KeyCode::leftSuper, KeyCode::space}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        SimDesktop desktop;
        desktop.setKeyboardOptions({c.option});
        for (const auto key : c.chord) desktop.pressModifier(key);
        for (auto key = c.chord.rbegin(); key != c.chord.rend(); ++key) desktop.releaseModifier(*key);
        EXPECT_EQ(desktop.inputSources().currentKeyboardLayout()->id, "xkb:ru");
        // Exactly one event of the whole chord may bear the flag. Were it also on a later press or
        // release, a listener counting switches would see two and take the layout to be back where
        // it began.
        std::size_t switches = 0;
        for (const auto& delivered : desktop.deliveredEvents()) {
            switches += (delivered.event.flags & EventFlag::layoutSwitch) != 0 ? 1 : 0;
        }
        EXPECT_EQ(switches, 1u);
        // Matters most for the Caps Lock row: the key that switches the layout must not leave the
        // lock on as well.
        EXPECT_EQ(desktop.heldFlags(), 0u);
        ASSERT_TRUE(desktop.typeText("b"));
        EXPECT_EQ(desktop.field().text(), "и");
    }
}

TEST_F(SimUserTest, AClickMovesTheCaretUnlessTheTapDropsIt) {
    bool dropClicks = true;
    // The flag is captured by reference, so the test changes the verdict later without installing
    // another tap.
    installTap([&dropClicks](KeyboardEvent& event) {
        return event.type == EventType::leftMouseDown && dropClicks ? TapVerdict::drop : TapVerdict::pass;
    });
    desktop.field().setText("hello");
    // The arguments are start and length: this selects "el", and the caret stands at its end, 1 +
    // 2 = 3.
    desktop.field().select(1, 2);

    desktop.click(0);
    EXPECT_EQ(desktop.field().caret(), 3u);
    EXPECT_EQ(desktop.field().selection(), (SimTextSelection{1, 2}));

    dropClicks = false;
    // A click without a position goes through the tap like the others but leaves caret and
    // selection alone.
    desktop.click();
    EXPECT_EQ(desktop.field().selection(), (SimTextSelection{1, 2}));
    desktop.click(0);
    EXPECT_EQ(desktop.field().caret(), 0u);
    EXPECT_EQ(desktop.field().selection(), std::nullopt);
    EXPECT_EQ(trace(), "M#0/tap/drop M#0/tap M#0/tap");
}

TEST_F(SimUserTest, ClickingAnotherApplicationBringsItToTheFront) {
    installTap([](KeyboardEvent& event) {
        return event.type == EventType::leftMouseDown ? TapVerdict::drop : TapVerdict::pass;
    });
    desktop.launch(SimApplication{"org.example.Terminal", 777, "Terminal"});
    EXPECT_EQ(desktop.frontApplication().id, "org.example.Editor");
    EXPECT_EQ(desktop.runningApplications().size(), 2u);

    EXPECT_FALSE(desktop.clickApplication("org.example.Missing"));
    EXPECT_TRUE(desktop.deliveredEvents().empty());

    // The tap drops this click, and the application still comes to the front: the verdict governs
    // the event, not the activation. The event is already addressed to the clicked application,
    // 777, not to the one that was in front.
    EXPECT_TRUE(desktop.clickApplication("org.example.Terminal"));
    EXPECT_EQ(desktop.frontApplication().pid, 777);
    EXPECT_EQ(trace(), "M#0/tap/drop");
    EXPECT_EQ(seen.back().targetPid, 777);

    ASSERT_TRUE(desktop.typeText("ls"));
    EXPECT_EQ(lastDelivered().targetPid, 777);
    EXPECT_EQ(desktop.poster().createKeyEvent(KeyCode::s, true)->targetPid, 777);
    // Without an id, field() is that of the application in front, so it now means the terminal's;
    // the editor's stays empty.
    EXPECT_EQ(desktop.field().text(), "ls");
    EXPECT_EQ(desktop.field("org.example.Terminal").text(), "ls");
    EXPECT_EQ(desktop.field("org.example.Editor").text(), "");
}

}  // namespace
}  // namespace tessora
