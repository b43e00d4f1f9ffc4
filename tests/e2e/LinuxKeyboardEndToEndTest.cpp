#include "testing/SimulatedTessora.h"

#include "layouts/SystemInputSourceProvider.h"
#include "platform/KeyCodes.h"
#include "platform/sim/SimShortcutKeys.h"
#include "platform/sim/SimTextField.h"
#include "support/Unicode.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <string>
#include <vector>

namespace tessora {
namespace {

// The layout switch chords of the common grp: options, held in order and let go in reverse.
struct SwitchChord {
    const char* option;
    std::vector<std::uint16_t> keys;
};

const std::vector<SwitchChord>& switchChords() {
    static const std::vector<SwitchChord> chords{
        {"grp:alt_shift_toggle", {KeyCode::leftAlt, KeyCode::leftShift}},
        {"grp:toggle", {KeyCode::rightAlt}},
        {"grp:caps_toggle", {KeyCode::capsLock}},
        {"grp:win_space_toggle", {KeyCode::leftSuper, KeyCode::space}},
        {"grp:ctrl_shift_toggle", {KeyCode::leftControl, KeyCode::leftShift}},
    };
    return chords;
}

// The whole program on a desktop whose keyboard is a Linux one: the keymap's own layout
// switch, Alt apart from AltGr, Caps Lock as a lock. Keys are typed as on US key caps.
class LinuxKeyboardEndToEnd : public ::testing::Test {
protected:
    // An empty field on the US layout with this keymap, a minute after anything before.
    void startOver(const char* option) {
        app.desktop.setKeyboardOptions({option});
        app.desktop.field().setText("");
        app.core.inputSources().activateInputSourceDirect(app.core.inputSources().selectableLayouts()[0]);
        app.desktop.time().advance(60);
    }
    void typeKeys(std::string_view text) {
        ASSERT_TRUE(app.desktop.typeKeys(text, "us"));
        app.desktop.time().runUntilIdle();
    }
    void press(const SwitchChord& chord) {
        for (const auto key : chord.keys) app.desktop.pressModifier(key);
        for (auto key = chord.keys.rbegin(); key != chord.keys.rend(); ++key) app.desktop.releaseModifier(*key);
        app.desktop.time().runUntilIdle();
    }
    void tapAlt() { press({"", {KeyCode::leftAlt}}); }
    std::string text() { return app.desktop.field().text(); }
    std::string layout() const { return app.core.inputSources().currentLayoutID().value_or(""); }

    SimulatedTessora app;
};

TEST_F(LinuxKeyboardEndToEnd, AHandSwitchIsNeverTheHotkeyNorLost) {
    for (const auto& chord : switchChords()) {
        SCOPED_TRACE(chord.option);
        startOver(chord.option);
        app.desktop.clipboard().setString("kept");

        typeKeys("ghbdtn ");
        ASSERT_EQ(text(), "привет ");
        press(chord);
        EXPECT_EQ(text(), "привет ") << "the fix stays";
        EXPECT_EQ(layout(), "xkb:us");
        press(chord);
        EXPECT_EQ(layout(), "xkb:ru");
        typeKeys("\n");
        press(chord);
        EXPECT_EQ(layout(), "xkb:us");
        EXPECT_EQ(text(), "привет \n") << "no copy, no edit after Return";
        EXPECT_EQ(app.desktop.clipboard().string(), "kept");
        EXPECT_EQ(app.alertSound.beeps(), 0);
    }
}

// The switch is held with the other keys while a fix is made, and what follows it is typed
// in the layout it leads to.
TEST_F(LinuxKeyboardEndToEnd, AHandSwitchDuringAFixTakesEffectInItsTurn) {
    for (const auto& chord : switchChords()) {
        SCOPED_TRACE(chord.option);
        startOver(chord.option);
        ASSERT_TRUE(app.desktop.typeKeys("ghbdtn ", "us"));
        for (const auto key : chord.keys) app.desktop.pressModifier(key);
        for (auto key = chord.keys.rbegin(); key != chord.keys.rend(); ++key) app.desktop.releaseModifier(*key);
        ASSERT_TRUE(app.core.isHoldingInput()) << "the switch came while the fix was under way";
        typeKeys("hello ");
        EXPECT_EQ(text(), "привет hello ");
        EXPECT_EQ(layout(), "xkb:us");
    }
}

TEST_F(LinuxKeyboardEndToEnd, AnAltTapConvertsTheWordOnceAndASecondTapConvertsItBack) {
    for (const auto& chord : switchChords()) {
        SCOPED_TRACE(chord.option);
        startOver(chord.option);
        typeKeys("hello world");
        tapAlt();
        EXPECT_EQ(text(), "hello цщкдв");
        EXPECT_EQ(layout(), "xkb:ru");
        tapAlt();
        EXPECT_EQ(text(), "hello world");
        EXPECT_EQ(layout(), "xkb:us");
        tapAlt();
        typeKeys("\n");
        EXPECT_EQ(text(), "hello цщкдв\n") << "the word converted by hand stays as converted";
    }
}

TEST_F(LinuxKeyboardEndToEnd, AltWithAKeyIsAShortcutThatEndsTheWord) {
    app.desktop.launch(SimApplication{"kitty", 77, "kitty"});
    ASSERT_TRUE(app.desktop.clickApplication("kitty"));
    typeKeys("abc def");
    app.desktop.pressModifier(KeyCode::leftAlt);
    app.desktop.pressKey(SimShortcutKey::b);  // readline goes back a word
    app.desktop.releaseModifier(KeyCode::leftAlt);
    typeKeys("ghbdtn ");
    EXPECT_EQ(text(), "abc привет def");
}

struct CaseCase {
    const char* name;
    const char* option;  // a keymap option, or ""
    bool capsLockAtStart;
    std::vector<std::uint16_t> before;  // keys pressed and let go before typing
    const char* keys;                   // typed as on US key caps, Shift as the case asks
    const char* expected;
};

TEST_F(LinuxKeyboardEndToEnd, RetypedWordsTakeTheCaseOfTheKeyboardsRealState) {
    const CaseCase cases[] = {
        {"Caps Lock on at start", "", true, {}, "ghbdtn ", "ПРИВЕТ "},
        {"Shift with Caps Lock", "", true, {}, "Ghbdtn ", "пРИВЕТ "},
        {"Caps Lock on letters of mark keys", "", true, {}, "nfr ;t ntrcn ", "ТАК ЖЕ ТЕКСТ "},
        {"Caps Lock pressed", "", false, {KeyCode::capsLock}, "ghbdtn ", "ПРИВЕТ "},
        {"Caps Lock as Control", "ctrl:nocaps", false, {KeyCode::capsLock}, "ghbdtn ", "привет "},
        {"Caps Lock as Escape", "caps:escape", false, {KeyCode::capsLock}, "ghbdtn ", "привет "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedTessora fresh;
        fresh.desktop.setKeyboardOptions({c.option});
        fresh.desktop.setCapsLock(c.capsLockAtStart);
        for (const auto key : c.before) {
            fresh.desktop.pressModifier(key);
            fresh.desktop.releaseModifier(key);
        }
        ASSERT_TRUE(fresh.desktop.typeKeys(c.keys, "us"));
        fresh.desktop.time().runUntilIdle();
        EXPECT_EQ(fresh.desktop.field().text(), c.expected);
    }
}

TEST_F(LinuxKeyboardEndToEnd, TheKeyThatEndedAFixedWordIsTypedInTheNewLayout) {
    typeKeys("Ghbdtn?");
    EXPECT_EQ(text(), "Привет,");
    EXPECT_EQ(layout(), "xkb:ru");
}

struct PaceCase {
    const char* keys;  // as on US key caps
    const char* expected;
};

// Keys typed while a fix is made at a person's pace, quick or slow, land after it. (Faster
// than anyone types, keys are a machine's, and left as they come.)
TEST_F(LinuxKeyboardEndToEnd, KeysTypedDuringAFixLandAfterItInOrder) {
    const PaceCase cases[] = {
        {"cdtn (", "свет ("},
        {"ghbdtn (vbh) ", "привет (мир) "},
        {"ctujlyz )", "сегодня )"},
        {"ghbdtn 123!@", "привет 123!\""},
    };
    for (const double interval : {0.02, 0.06, 0.1, 0.15}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.keys) + " every " + std::to_string(interval));
            SimulatedTessora fresh;
            for (const auto& character : Unicode::graphemes(c.keys)) {
                ASSERT_TRUE(fresh.desktop.typeKeys(character, "us"));
                fresh.desktop.time().advance(interval);
            }
            fresh.desktop.time().runUntilIdle();
            EXPECT_EQ(fresh.desktop.field().text(), c.expected);
        }
    }
}

}  // namespace
}  // namespace tessora
