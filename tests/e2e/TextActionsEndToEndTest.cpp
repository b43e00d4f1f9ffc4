#include "testing/SimulatedTessora.h"

#include "actions/AutomaticEdits.h"
#include "capture/TypedWordBuffer.h"
#include "data/AppLayoutMemory.h"
#include "data/AutoreplaceStore.h"
#include "data/PreferenceKeys.h"
#include "judgement/LearnedDictionary.h"
#include "layouts/SystemInputSourceProvider.h"
#include "pipeline/HotkeySettings.h"
#include "pipeline/LegacyHotkeyMigration.h"
#include "platform/KeyCodes.h"
#include "platform/sim/SimTextField.h"
#include "support/CaptureLogSink.h"
#include "support/Unicode.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessora {
namespace {

// The application the votes are read under and the one the exclusion test lists, so it has to be
// the ID of the application in front when the simulated desktop starts.
constexpr const char* editor = "org.example.Editor";

class TextActionsEndToEnd : public ::testing::Test {
protected:
    // The order of the layouts matters: the first is the one active at the start, and tests that
    // switch back by hand take it as selectableLayouts().at(0).
    explicit TextActionsEndToEnd(const std::vector<std::string>& layouts = {"us", "ru"}) : app({.layouts = layouts}) {}

    void type(std::string_view text) {
        ASSERT_TRUE(app.desktop.typeText(text));
        app.desktop.time().runUntilIdle();
    }
    void tapAlt() {
        app.desktop.pressModifier(KeyCode::leftAlt);
        app.desktop.releaseModifier(KeyCode::leftAlt);
        app.desktop.time().runUntilIdle();
    }
    // The keymap's own chord, Alt+Shift.
    void switchLayoutByHand() {
        app.desktop.pressModifier(KeyCode::leftAlt);
        app.desktop.pressModifier(KeyCode::leftShift);
        app.desktop.releaseModifier(KeyCode::leftShift);
        app.desktop.releaseModifier(KeyCode::leftAlt);
        app.desktop.time().runUntilIdle();
    }
    void erase(std::size_t characters) {
        for (std::size_t i = 0; i < characters; ++i) app.desktop.pressKey(KeyCode::backspace);
        app.desktop.time().runUntilIdle();
    }
    // The hold's watchdog has already moved the clock on since the switch.
    void advanceToSecondsAfterSwitch(double seconds) {
        ASSERT_TRUE(app.core.automaticEdits().recentAutoSwitch());
        const double since = app.desktop.time().now() - app.core.automaticEdits().recentAutoSwitch()->at;
        app.desktop.time().advance(seconds - since);
    }
    std::string fieldText() { return app.desktop.field().text(); }
    std::string layout() const { return app.core.inputSources().currentLayoutID().value_or(""); }
    std::int64_t votes(std::string_view layoutID) const {
        const auto& all = app.core.layoutMemory().votes();
        const auto application = all.find(editor);
        if (application == all.end()) return 0;
        const auto count = application->second.find(layoutID);
        return count == application->second.end() ? 0 : count->second;
    }

    // Declared before the program so that it is constructed first and destroyed last, and log
    // lines from the program's start and end fall within the capture.
    ScopedLogCapture log;
    SimulatedTessora app;
};

class TextActionsOnRussian : public TextActionsEndToEnd {
protected:
    TextActionsOnRussian() : TextActionsEndToEnd({"ru", "us"}) {}
};

TEST_F(TextActionsEndToEnd, AWrongLayoutWordIsRetypedWithTheSpaceAndTheLayoutSwitched) {
    ASSERT_TRUE(app.desktop.typeText("ghbdtn "));
    EXPECT_EQ(fieldText().find(' '), std::string::npos) << "the space is dropped while the edit is pending";
    EXPECT_TRUE(app.core.isHoldingInput());

    app.desktop.time().runUntilIdle();
    EXPECT_EQ(fieldText(), "привет ");
    EXPECT_EQ(layout(), "xkb:ru");
    EXPECT_EQ(votes("xkb:ru"), 1);
    EXPECT_EQ(votes("xkb:us"), 0);
    EXPECT_FALSE(app.core.isHoldingInput());
    ASSERT_TRUE(app.core.automaticEdits().pendingUndo());
    EXPECT_EQ(app.core.automaticEdits().pendingUndo()->delimiter, " ");
}

TEST_F(TextActionsEndToEnd, KeysTypedDuringTheEditFollowItOnTheNewLayout) {
    ASSERT_TRUE(app.desktop.typeText("ghbdtn "));
    ASSERT_TRUE(app.desktop.typeText("vbh"));
    app.desktop.time().runUntilIdle();

    EXPECT_EQ(fieldText(), "привет мир");
    EXPECT_FALSE(app.core.automaticEdits().pendingUndo()) << "typing on drops the chance to undo";
}

TEST_F(TextActionsEndToEnd, TheHotkeyTakesBackTheSwitchAndCountsAnObjection) {
    type("ghbdtn ");
    tapAlt();

    EXPECT_EQ(fieldText(), "ghbdtn ");
    EXPECT_EQ(layout(), "xkb:us");
    EXPECT_EQ(app.core.automaticEdits().undoObjections("en", "ghbdtn"), 1);
    EXPECT_FALSE(app.core.automaticEdits().pendingUndo());
    EXPECT_FALSE(app.core.learned().state("ghbdtn", "en"));
    EXPECT_EQ(app.alertSound.beeps(), 0);
}

// Pressed during the edit, the tap is held and replayed; its release fires the hotkey then,
// and must still reach the application, which would otherwise take Alt for held.
TEST_F(TextActionsEndToEnd, AnAltTapDuringTheEditUndoesItAndItsReleaseStillArrives) {
    ASSERT_TRUE(app.desktop.typeText("ghbdtn "));
    ASSERT_TRUE(app.core.isHoldingInput());
    tapAlt();

    EXPECT_EQ(fieldText(), "ghbdtn ");
    EXPECT_EQ(layout(), "xkb:us");
    std::vector<std::uint64_t> altChanges;
    for (const auto& event : app.desktop.postedEvents()) {
        if (event.type == EventType::flagsChanged && event.keyCode == KeyCode::leftAlt) {
            altChanges.push_back(event.flags & EventFlag::alt);
        }
    }
    EXPECT_EQ(altChanges, (std::vector<std::uint64_t>{EventFlag::alt, 0}));
}

// The hotkey's edit holds the keys typed while it runs, as a word's edit does, and types
// them after it in the layout it leads to.
TEST(HotkeyEdits, KeysTypedDuringThemFollowInTheLayoutTheyLeadTo) {
    struct Case {
        const char* name;
        const char* typed;
        const char* during;
        const char* expected;
        const char* layout;
    };
    const Case cases[] = {
        {"undo of a switch", "ghbdtn ", "vbh", "ghbdtn vbh", "xkb:us"},
        {"conversion of the word being typed", "ghbdtn", " vbh", "привет мир", "xkb:ru"},
    };
    for (const auto& c : cases) {
        SimulatedTessora app;
        ASSERT_TRUE(app.desktop.typeText(c.typed));
        app.desktop.time().runUntilIdle();
        app.desktop.pressModifier(KeyCode::leftAlt);
        app.desktop.releaseModifier(KeyCode::leftAlt);
        EXPECT_TRUE(app.core.isHoldingInput()) << c.name;
        ASSERT_TRUE(app.desktop.typeText(c.during));
        app.desktop.time().runUntilIdle();
        EXPECT_EQ(app.desktop.field().text(), c.expected) << c.name;
        EXPECT_EQ(app.core.inputSources().currentLayoutID(), c.layout) << c.name;
        EXPECT_FALSE(app.core.isHoldingInput()) << c.name;
    }
}

TEST_F(TextActionsEndToEnd, TheSecondUndoOfAWordPinsIt) {
    type("ghbdtn ");
    tapAlt();
    // Past the window in which typing the word again counts as the objection instead.
    app.desktop.time().advance(AutomaticEdits::retypeObjectionWindow + 1);
    type("ghbdtn ");
    EXPECT_EQ(fieldText(), "ghbdtn привет ");
    tapAlt();

    EXPECT_EQ(fieldText(), "ghbdtn ghbdtn ");
    EXPECT_EQ(app.core.automaticEdits().undoObjections("en", "ghbdtn"), 2);
    EXPECT_EQ(app.core.learned().state("ghbdtn", "en"), DictionaryWordState::neverTouch);
    type("ghbdtn ");
    EXPECT_EQ(fieldText(), "ghbdtn ghbdtn ghbdtn ") << "a pinned word stays as typed";
}

// The user erases the fix, switches back by hand (before or after) and types the word as
// it was: the word stays, and the second time it is pinned.
struct TakeBackCase {
    const char* name;
    bool switchFirst;
    bool eraseWordAtOnce;
};

class RetypeObjection : public TextActionsEndToEnd, public ::testing::WithParamInterface<TakeBackCase> {
protected:
    void takeBackAndRetype(std::string_view retyped) {
        if (GetParam().switchFirst) switchLayoutByHand();
        if (GetParam().eraseWordAtOnce) {
            app.desktop.pressKey(KeyCode::backspace, EventFlag::control);
        } else {
            erase(Unicode::graphemeCount("привет "));
        }
        if (!GetParam().switchFirst) switchLayoutByHand();
        type(retyped);
    }
};

TEST_P(RetypeObjection, ErasingTheFixAndTypingTheWordAsItWasObjectsAndTheSecondTimePins) {
    type("ghbdtn ");
    ASSERT_EQ(fieldText(), "привет ");
    takeBackAndRetype("Ghbdtn ");
    EXPECT_EQ(fieldText(), "Ghbdtn ") << "letter case does not matter";
    EXPECT_EQ(app.core.automaticEdits().retypeObjections("en", "ghbdtn"), 1);
    EXPECT_FALSE(app.core.learned().state("ghbdtn", "en"));

    type("ghbdtn ");
    ASSERT_EQ(fieldText(), "Ghbdtn привет ") << "one objection per switch";
    takeBackAndRetype("ghbdtn ");
    EXPECT_EQ(fieldText(), "Ghbdtn ghbdtn ");
    EXPECT_EQ(app.core.automaticEdits().retypeObjections("en", "ghbdtn"), 2);
    EXPECT_EQ(app.core.learned().state("ghbdtn", "en"), DictionaryWordState::neverTouch);
}

INSTANTIATE_TEST_SUITE_P(Ways, RetypeObjection,
                         ::testing::Values(TakeBackCase{"BackspacesThenSwitch", false, false},
                                           TakeBackCase{"SwitchThenBackspaces", true, false},
                                           TakeBackCase{"SwitchThenControlBackspace", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Typing on after a fix, even the same word again, is no objection: the word was not taken
// back, and each time it is fixed anew.
TEST_F(TextActionsEndToEnd, TheSameWrongLayoutWordTypedAgainAfterOtherWordsIsFixedEachTime) {
    for (int round = 0; round < 5; ++round) {
        type("ghbdtn ");
        switchLayoutByHand();
        type("ok ");
    }
    EXPECT_EQ(fieldText(), "привет ok привет ok привет ok привет ok привет ok ");
    EXPECT_EQ(app.core.automaticEdits().retypeObjections("en", "ghbdtn"), 0);
    EXPECT_FALSE(app.core.learned().state("ghbdtn", "en"));
}

// Only erasing and the switch back may come between the fix and the word typed again.
TEST_F(TextActionsEndToEnd, AWordTypedAgainAfterTheFixWasLeftOrPartlyErasedIsFixedAgain) {
    struct Between {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Between> cases{
        {"only the space erased", [&] { erase(1); }},
        {"the fix erased, then a click", [&] {
             erase(Unicode::graphemeCount("привет "));
             app.desktop.click();
         }},
        {"a caret key, then the fix erased", [&] {
             app.desktop.pressKey(KeyCode::left);
             app.desktop.pressKey(KeyCode::right);
             erase(Unicode::graphemeCount("привет "));
         }},
        {"the fix erased, then another word", [&] {
             erase(Unicode::graphemeCount("привет "));
             type("ok ");
         }},
    };
    for (const auto& between : cases) {
        SCOPED_TRACE(between.name);
        app.desktop.time().advance(AutomaticEdits::retypeObjectionWindow + 1);
        app.desktop.field().setText("");
        type("ghbdtn ");
        ASSERT_EQ(fieldText(), "привет ");
        between.act();
        switchLayoutByHand();
        const std::string before = fieldText();
        type("ghbdtn ");
        EXPECT_EQ(fieldText(), before + "привет ");
        EXPECT_EQ(app.core.automaticEdits().retypeObjections("en", "ghbdtn"), 0);
    }
}

// The hotkey's undo is the objection: typing the word again after it counts no second one.
TEST_F(TextActionsEndToEnd, AfterAnUndoTypingTheWordAgainCountsNoSecondObjection) {
    type("ghbdtn ");
    tapAlt();
    ASSERT_EQ(fieldText(), "ghbdtn ");
    erase(Unicode::graphemeCount("ghbdtn "));
    type("ghbdtn ");
    EXPECT_EQ(app.core.automaticEdits().undoObjections("en", "ghbdtn"), 1);
    EXPECT_EQ(app.core.automaticEdits().retypeObjections("en", "ghbdtn"), 0);
    EXPECT_FALSE(app.core.learned().state("ghbdtn", "en"));
}

TEST_F(TextActionsEndToEnd, ARetypeAfterTheWindowIsJudgedAgain) {
    // The word is finished a key after the pause.
    for (const double seconds : {AutomaticEdits::retypeObjectionWindow - 1, AutomaticEdits::retypeObjectionWindow + 1}) {
        SCOPED_TRACE(seconds);
        app.desktop.field().setText("");
        type("ghbdtn ");
        erase(Unicode::graphemeCount("привет "));
        switchLayoutByHand();
        type("ghbdt");
        advanceToSecondsAfterSwitch(seconds);
        type("n ");
        const bool inTime = seconds <= AutomaticEdits::retypeObjectionWindow;
        EXPECT_EQ(fieldText(), inTime ? "ghbdtn " : "привет ");
        EXPECT_EQ(app.core.automaticEdits().retypeObjections("en", "ghbdtn"), 1);
    }
}

TEST_F(TextActionsEndToEnd, ReturnSwitchesButLeavesNothingToUndo) {
    ASSERT_TRUE(app.desktop.typeText("ghbdtn"));
    app.desktop.pressKey(KeyCode::enter);
    app.desktop.time().runUntilIdle();

    EXPECT_EQ(layout(), "xkb:ru");
    EXPECT_EQ(fieldText().rfind("привет", 0), 0u);
    EXPECT_FALSE(app.core.automaticEdits().pendingUndo());

    tapAlt();
    EXPECT_EQ(app.alertSound.beeps(), 1) << "with no word and no selection the hotkey only beeps";
    EXPECT_TRUE(app.desktop.clipboard().items().empty());
    EXPECT_EQ(app.core.automaticEdits().undoObjections("en", "ghbdtn"), 0);
}

TEST_F(TextActionsEndToEnd, AutoreplaceExpandsAndTheHotkeyRestoresTheTrigger) {
    app.core.autoreplace().add("brb", "be right back", false);
    type("brb ");
    EXPECT_EQ(fieldText(), "be right back ");
    EXPECT_EQ(layout(), "xkb:us");
    EXPECT_EQ(votes("xkb:us"), 0) << "an expansion casts no vote";

    tapAlt();
    EXPECT_EQ(fieldText(), "brb ");
    EXPECT_EQ(app.core.automaticEdits().undoObjections("en", "brb"), 0);
}

TEST_F(TextActionsEndToEnd, AWordThatNeedsNothingVotesForTheCurrentLayout) {
    type("hello ");
    EXPECT_EQ(fieldText(), "hello ");
    EXPECT_EQ(votes("xkb:us"), 1);
    EXPECT_FALSE(app.core.automaticEdits().pendingUndo());
}

TEST_F(TextActionsEndToEnd, NothingHappensInAnExcludedApplication) {
    app.preferences.setStringArray(PreferenceKey::excludedApplicationIDs, {editor});
    type("ghbdtn ");
    EXPECT_EQ(fieldText(), "ghbdtn ");
    EXPECT_EQ(layout(), "xkb:us");
    EXPECT_TRUE(app.core.layoutMemory().votes().empty());

    tapAlt();
    EXPECT_EQ(fieldText(), "ghbdtn ") << "the hotkey does nothing either";
    EXPECT_EQ(app.alertSound.beeps(), 0);
}

TEST_F(TextActionsEndToEnd, AutoSwitchingOffLeavesWordsButNotAutoreplace) {
    app.preferences.setBool(PreferenceKey::autoSwitchEnabled, false);
    app.core.autoreplace().add("brb", "be right back", false);
    type("ghbdtn brb ");
    EXPECT_EQ(fieldText(), "ghbdtn be right back ");
}

// A password field: what is typed under secure input is nobody's word to read.
class SecureInputEndToEnd : public TextActionsEndToEnd {
protected:
    void typeSecretly(std::string_view text) {
        app.desktop.secureInput().engage();
        type(text);
        app.desktop.secureInput().release();
    }
};

TEST_F(SecureInputEndToEnd, APasswordIsNeitherFixedNorConvertedNorLearnedOnceSecureInputEnds) {
    for (const bool byHotkey : {false, true}) {
        SCOPED_TRACE(byHotkey ? "the hotkey" : "a space");
        app.desktop.field().setText("");
        typeSecretly("yfnfif");
        if (byHotkey) {
            tapAlt();
        } else {
            type(" ");
        }
        EXPECT_EQ(fieldText(), byHotkey ? "yfnfif" : "yfnfif ");
        EXPECT_EQ(layout(), "xkb:us");
        EXPECT_NE(app.core.learned().state("наташа", "ru"), DictionaryWordState::learned);
    }
}

TEST_F(SecureInputEndToEnd, UnderSecureInputNothingIsEditedAndTheHotkeyIsLeftAlone) {
    app.core.autoreplace().add("brb", "be right back", false);
    type("ghbdtn");
    app.desktop.secureInput().engage();
    type(" brb ");
    tapAlt();
    app.desktop.secureInput().release();
    EXPECT_EQ(fieldText(), "ghbdtn brb ");
    EXPECT_EQ(layout(), "xkb:us");
    EXPECT_EQ(app.alertSound.beeps(), 0);

    tapAlt();
    EXPECT_EQ(fieldText(), "ghbdtn brb ") << "the word before secure input is forgotten too";
    EXPECT_EQ(app.alertSound.beeps(), 1) << "with nothing to convert the hotkey only beeps";
}

// A terminal's password prompt engages no secure input: a line sent from a terminal is left
// as typed, while its words ended by a space are fixed as anywhere.
TEST_F(TextActionsEndToEnd, InATerminalAWordSentWithReturnIsLeftAsTyped) {
    app.desktop.launch(SimApplication{"org.gnome.Terminal", 5151, "Terminal"});
    ASSERT_TRUE(app.desktop.clickApplication("org.gnome.Terminal"));
    type("ghbdtn\n");
    EXPECT_EQ(fieldText(), "ghbdtn\n");
    EXPECT_EQ(layout(), "xkb:us");

    // Same application, same word: the space in place of Return is what makes the difference. The
    // first line stays in the field as it was sent.
    type("ghbdtn ");
    EXPECT_EQ(fieldText(), "ghbdtn\nпривет ");
}

struct ManualCase {
    const char* typed;
    const char* converted;
};

class ManualConversion : public TextActionsEndToEnd, public ::testing::WithParamInterface<ManualCase> {};

// With automatic switching off, so that a slash, which ends a word, leaves it as typed.
TEST_P(ManualConversion, TheHotkeyConvertsTheLastWordAndItsSuffixAndBackAgain) {
    app.preferences.setBool(PreferenceKey::autoSwitchEnabled, false);
    type(GetParam().typed);
    tapAlt();
    EXPECT_EQ(fieldText(), GetParam().converted);
    EXPECT_EQ(layout(), "xkb:ru");
    EXPECT_EQ(app.core.typedWord().buffer(), "привет");
    EXPECT_EQ(app.core.learned().state("привет", "ru"), DictionaryWordState::learned);

    tapAlt();
    EXPECT_EQ(fieldText(), GetParam().typed) << "the second press converts the word back";
    EXPECT_EQ(layout(), "xkb:us");
}

// A slash lands on the Russian full stop, one of the final marks.
INSTANTIATE_TEST_SUITE_P(Suffixes, ManualConversion,
                         ::testing::Values(ManualCase{"ghbdtn", "привет"}, ManualCase{"ghbdtn/", "привет."}));

// A custom hotkey on A, chosen in the settings or recorded by an earlier release, which
// stored A as key 0: both convert the last word, and the Alt tap no longer does.
TEST(CustomHotkeyEndToEnd, ControlShiftAConvertsTheLastWord) {
    const std::function<void(PreferencesStore&)> earlierRelease = [](PreferencesStore& preferences) {
        preferences.setString(HotkeySettings::typeKey, "combo");
        preferences.setInteger(LegacyHotkeyMigration::keyCodeKey, 0);
        preferences.setInteger(LegacyHotkeyMigration::modifiersKey, 0x60000);
    };
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored by an earlier release" : "chosen in the settings");
        SimulatedTessora app({.layouts = {"us", "ru"}, .storedPreferences = stored ? earlierRelease : nullptr});
        if (!stored) {
            app.core.hotkeySettings().setTrigger(
                HotkeyTrigger::customCombo(EventFlag::control | EventFlag::shift, KeyCode::a));
        }
        app.preferences.setBool(PreferenceKey::autoSwitchEnabled, false);
        ASSERT_TRUE(app.desktop.typeText("ghbdtn"));
        app.desktop.pressModifier(KeyCode::leftAlt);
        app.desktop.releaseModifier(KeyCode::leftAlt);
        app.desktop.time().runUntilIdle();
        EXPECT_EQ(app.desktop.field().text(), "ghbdtn") << "the Alt tap is not the hotkey";

        app.desktop.pressModifier(KeyCode::leftControl);
        app.desktop.pressModifier(KeyCode::leftShift);
        app.desktop.pressKey(KeyCode::a);
        app.desktop.releaseModifier(KeyCode::leftShift);
        app.desktop.releaseModifier(KeyCode::leftControl);
        app.desktop.time().runUntilIdle();
        EXPECT_EQ(app.desktop.field().text(), "привет");
        EXPECT_EQ(app.core.inputSources().currentLayoutID(), "xkb:ru");
    }
}

TEST_F(TextActionsOnRussian, ANumberWithAWrongLayoutFullStopIsFixedAndTheHotkeyTakesItBack) {
    type("5ю ");
    EXPECT_EQ(fieldText(), "5. ");
    EXPECT_EQ(layout(), "xkb:ru") << "a slip fix never switches";

    tapAlt();
    EXPECT_EQ(fieldText(), "5ю ");
    EXPECT_EQ(layout(), "xkb:ru");
    EXPECT_EQ(app.core.automaticEdits().undoObjections("ru", "5ю"), 0);
}

TEST_F(TextActionsOnRussian, ASelectionIsConvertedThroughTheClipboardWhichIsPutBack) {
    const std::vector<ClipboardItem> before{{{"image/png", "\x89PNG"}, {"text/html", "<b>x</b>"}},
                                             {{"text/uri-list", "file:///tmp/a"}}};
    ASSERT_TRUE(app.desktop.clipboard().write(before));
    app.desktop.field().setText("руддщ цщкдв");
    app.desktop.field().selectAll();

    tapAlt();
    EXPECT_EQ(fieldText(), "hello world");
    EXPECT_EQ(layout(), "xkb:us");
    EXPECT_EQ(app.desktop.clipboard().items(), before);
    EXPECT_TRUE(app.core.learned().entries().empty()) << "a phrase of two words is not learned";
    EXPECT_EQ(app.alertSound.beeps(), 0);
}

// Just copied by the user, the selection is on the clipboard already.
TEST_F(TextActionsOnRussian, ASelectionAlreadyOnTheClipboardIsConverted) {
    app.desktop.field().setText("руддщ цщкдв");
    app.desktop.field().selectAll();
    ASSERT_TRUE(app.desktop.clipboard().setString(app.desktop.field().selectedText()));

    tapAlt();
    EXPECT_EQ(fieldText(), "hello world");
    EXPECT_EQ(layout(), "xkb:us");
    EXPECT_EQ(app.desktop.clipboard().string(), "руддщ цщкдв");
    EXPECT_EQ(app.alertSound.beeps(), 0);
}

TEST_F(TextActionsOnRussian, NothingSelectedBeepsAndLeavesTheClipboardAsItWas) {
    ASSERT_TRUE(app.desktop.clipboard().setString("kept"));
    app.desktop.field().setText("руддщ");

    tapAlt();
    EXPECT_EQ(fieldText(), "руддщ");
    EXPECT_EQ(app.desktop.clipboard().string(), "kept");
    EXPECT_EQ(app.alertSound.beeps(), 1);
}

// Never-touch words kept in the preferences by an earlier release move into the
// dictionary at start, and are left alone from the first word on.
TEST(StoredNeverTouchWords, MoveIntoTheDictionaryAtStartAndAreNotFixed) {
    SimulatedTessora app({.storedPreferences = [](PreferencesStore& preferences) {
        preferences.setStringArray(LearnedDictionary::neverTouchWordsKey, {"ghbdtn"});
    }});
    ASSERT_TRUE(app.desktop.typeText("ghbdtn "));
    app.desktop.time().runUntilIdle();

    EXPECT_EQ(app.desktop.field().text(), "ghbdtn ");
    EXPECT_EQ(app.core.inputSources().currentLayoutID(), "xkb:us");
    EXPECT_EQ(app.preferences.stringArray(LearnedDictionary::neverTouchWordsKey), std::vector<std::string>{});
}

}  // namespace
}  // namespace tessora
