// The whole program inside the input method framework, typed at through text fields of its
// own: what the user sees in the field and which layout is on.
#include "data/AutoreplaceStore.h"
#include "tests/fcitx5/Fcitx5Tessora.h"

#include "data/PreferenceKeys.h"

#include <fcitx-config/rawconfig.h>
#include <fcitx/globalconfig.h>

#include <algorithm>

namespace tessora::test {
namespace {

// XKB keycodes, the kernel's codes plus 8: left Alt is 56 + 8, left Shift 42 + 8.
constexpr int altCode = 64;
constexpr int shiftCode = 50;

using Fcitx5Backend = Fcitx5Tessora;

// The parameter becomes holdsEventsDuringKey, so each of these tests runs once with the field
// holding events and once without.
class Fcitx5BackendWithFields : public Fcitx5Tessora, public ::testing::WithParamInterface<bool> {};

TEST_P(Fcitx5BackendWithFields, FixesAWordInTheWrongLayoutAndSwitches) {
    auto text = field({.holdsEventsDuringKey = GetParam()});
    type(*text, "ghbdtn ");
    EXPECT_EQ(text->received(), (std::vector<std::string>{"delete:-6,6", "commit:привет "}))
        << "one delete through the field's text and one commit for the fix";
    type(*text, "vbh ");
    EXPECT_EQ(text->text(), "привет мир ");
    EXPECT_EQ(inputMethod(*text), "keyboard-ru");
}

TEST_P(Fcitx5BackendWithFields, KeysTypedWhileTheFixRunsFollowItInTheNewLayout) {
    auto text = field({.holdsEventsDuringKey = GetParam()});
    type(*text, "ghbdtn");
    // With 0 seconds a key the clock stands still from the space that ends the word to the "b", so
    // "v" and "b" arrive before the fix has had time to run. They must still come out as "ми",
    // after the fixed word.
    type(*text, " vb", "us", 0.0);
    EXPECT_EQ(text->text(), "привет ми");
}

INSTANTIATE_TEST_SUITE_P(HoldingEventsDuringAKey, Fcitx5BackendWithFields, ::testing::Bool());

// On Wayland the framework keeps the text the last field reported when a terminal, which
// reports none, takes the seat's one context: the fix must not trust it.
TEST_F(Fcitx5Backend, AFieldThatReportsNoTextAfterOneThatDidGetsBackSpaces) {
    auto shared = field();
    type(*shared, "hello ");
    shared->handOver(false);
    type(*shared, "ghbdtn ");
    EXPECT_EQ(shared->text(), "привет ");
    shared->handOver(true);
    type(*shared, "ghbdtn ");
    EXPECT_EQ(shared->text(), "привет ") << "a field that reports its text is edited through it again";
}

TEST_F(Fcitx5Backend, AnAltTapUndoesTheFixAndTheSwitch) {
    auto text = field();
    type(*text, "ghbdtn ");
    ASSERT_EQ(text->text(), "привет ");
    tapModifier(*text, FcitxKey_Alt_L, altCode);
    EXPECT_EQ(text->text(), "ghbdtn ");
    EXPECT_EQ(inputMethod(*text), "keyboard-us");
    const auto& received = text->received();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(std::vector(received.end() - 2, received.end()), (std::vector<std::string>{"delete:-7,7", "commit:ghbdtn "}));
}

TEST_F(Fcitx5Backend, AnAltTapConvertsTheWordJustTyped) {
    auto text = field();
    type(*text, "hello ");
    // No space follows, so the word is not finished and the tap, not the automatic fix, converts
    // it. The finished "hello " before it must stay.
    type(*text, "ghbdtn");
    tapModifier(*text, FcitxKey_Alt_L, altCode);
    EXPECT_EQ(text->text(), "hello привет");
    EXPECT_EQ(inputMethod(*text), "keyboard-ru");
}

TEST_F(Fcitx5Backend, AnAltTapConvertsTheSelectionTheFieldReports) {
    auto text = field();
    // Positions 4 to 10 enclose "ghbdtn": four characters of "say ", then six letters.
    text->setText("say ghbdtn now", 4, 10);
    settle();
    tapModifier(*text, FcitxKey_Alt_L, altCode);
    EXPECT_EQ(text->text(), "say привет now");
    EXPECT_EQ(inputMethod(*text), "keyboard-ru");
}

TEST_F(Fcitx5Backend, ASelectionTheFieldDoesNotReportIsReadFromThePrimarySelectionBesideTheCaret) {
    struct Case {
        std::string primary;
        std::string expected;
    };
    // The primary selection may come from another program, so it counts only when it matches the
    // text beside the caret. The second case matches nothing there and must change nothing.
    const Case cases[] = {
        {"ghbdtn", "say привет now"},
        {"something selected elsewhere", "say ghbdtn now"},
    };
    for (const auto& c : cases) {
        auto text = field({.reportsSelection = false});
        // The same six letters as in the test above, with the two ends given in the other order.
        text->setText("say ghbdtn now", 10, 4);
        FrameworkInstance::current().setPrimarySelection(c.primary);
        settle();
        tapModifier(*text, FcitxKey_Alt_L, altCode);
        EXPECT_EQ(text->text(), c.expected) << "primary selection: " << c.primary;
    }
    // The framework instance is shared between tests, so the selection must not be left behind.
    FrameworkInstance::current().setPrimarySelection("");
}

TEST_F(Fcitx5Backend, AutoreplaceAndThePunctuationSlipAreFixedInTheField) {
    core.autoreplace().add("brb", "be right back", false);
    auto text = field();
    type(*text, "brb ");
    EXPECT_EQ(text->text(), "be right back ");

    auto russian = field();
    instance().setCurrentInputMethod(russian.get(), "keyboard-ru", false);
    type(*russian, "5. ");
    EXPECT_EQ(russian->text(), "5. ");
}

TEST_F(Fcitx5Backend, APasswordFieldIsLeftAlone) {
    auto secret = field({.password = true});
    type(*secret, "ghbdtn ");
    EXPECT_EQ(secret->text(), "ghbdtn ");
    EXPECT_EQ(inputMethod(*secret), "keyboard-us");
    // No event at all may reach the field; the text alone would not reveal a deletion followed by
    // the same letters committed again.
    EXPECT_TRUE(secret->received().empty());
}

class Fcitx5BackendExcluding : public Fcitx5Tessora {
protected:
    // The exclusion is handed over through the constructor, so it is in the preferences before the
    // core is built on them.
    Fcitx5BackendExcluding()
        : Fcitx5Tessora([](PreferencesStore& stored) {
              stored.setStringArray(PreferenceKey::excludedApplicationIDs, {"keepass"});
          }) {}
};

TEST_F(Fcitx5BackendExcluding, AnExcludedProgramIsLeftAloneAndOthersAreNot) {
    auto excluded = field({.program = "keepass"});
    type(*excluded, "ghbdtn ");
    EXPECT_EQ(excluded->text(), "ghbdtn ");
    auto other = field({.program = "editor"});
    type(*other, "ghbdtn ");
    EXPECT_EQ(other->text(), "привет ");
}

// The program asks the framework for a layout by the handle it listed; a handle of no
// input method in the group any more is told apart from a refusal.
TEST_F(Fcitx5Backend, SelectingASourceSetsTheFieldsInputMethodAndAnUnknownOneIsGone) {
    auto text = field();
    auto& sources = desktop.inputSources();
    const auto listed = sources.enabledSources();
    const auto russian = std::find_if(listed.begin(), listed.end(),
                                      [](const InputSourceProperties& source) { return source.id == "xkb:ru"; });
    ASSERT_NE(russian, listed.end());
    EXPECT_EQ(sources.select(russian->handle), SourceSelection::selected);
    EXPECT_EQ(inputMethod(*text), "keyboard-ru");
    EXPECT_EQ(sources.select(InputSourceHandle{999}), SourceSelection::sourceGone);
    EXPECT_EQ(inputMethod(*text), "keyboard-ru");
}

// The framework's own switch on Alt+Shift: the Alt in it is no tap of the hotkey.
TEST_F(Fcitx5Backend, TheFrameworksLayoutSwitchIsNotTakenForTheHotkey) {
    // Saving the current settings first and loading them back keeps all the others while one
    // hotkey changes.
    fcitx::RawConfig config;
    instance().globalConfig().save(config);
    config.setValueByPath("Hotkey/EnumerateForwardKeys/0", "Alt+Shift_L");
    instance().globalConfig().load(config);

    auto text = field();
    type(*text, "ghbdtn ");
    ASSERT_EQ(text->text(), "привет ");
    // Each event carries the modifiers held before it: none for the Alt press, Alt for the Shift
    // press, both for the Shift release, and Alt again for its own release.
    text->send(fcitx::Key(FcitxKey_Alt_L, fcitx::KeyStates(), altCode), false);
    text->send(fcitx::Key(FcitxKey_Shift_L, fcitx::KeyState::Alt, shiftCode), false);
    text->send(fcitx::Key(FcitxKey_Shift_L, fcitx::KeyState::Alt_Shift, shiftCode), true);
    text->send(fcitx::Key(FcitxKey_Alt_L, fcitx::KeyState::Alt, altCode), true);
    settle();
    EXPECT_EQ(text->text(), "привет ") << "the fix stays";
    // The fix had left the field on keyboard-ru, so being on keyboard-us shows that the
    // framework's switch went through.
    EXPECT_EQ(inputMethod(*text), "keyboard-us") << "switched by the framework";

    // The instance outlives this test, so the hotkey is taken out again for the tests after it.
    config.setValueByPath("Hotkey/EnumerateForwardKeys/0", "");
    instance().globalConfig().load(config);
}

// A switch from the framework's menu is the user's too: the fix before it is no longer the
// last thing done, and the hotkey does not take it back.
TEST_F(Fcitx5Backend, ASwitchFromTheFrameworksMenuEndsTheChanceToUndo) {
    auto text = field();
    type(*text, "ghbdtn ");
    ASSERT_EQ(text->text(), "привет ");
    // The fix left keyboard-ru on, so this is a real change of layout. Only the layout moves; the
    // text must survive the tap that follows.
    instance().setCurrentInputMethod(text.get(), "keyboard-us", false);
    settle();
    tapModifier(*text, FcitxKey_Alt_L, altCode);
    EXPECT_EQ(text->text(), "привет ");
}

}  // namespace
}  // namespace tessora::test
