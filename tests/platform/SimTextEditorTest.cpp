#include "platform/sim/SimDesktop.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimTextField.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

class SimTextEditorTest : public ::testing::Test {
protected:
    SimTextField& field() { return desktop.field(); }
    TextEditor& editor() { return desktop.editor(); }

    SimDesktop desktop;
    int completions = 0;
};

// What the change leaves in the field whose text was "hello wrold" with the caret after
// "wrold", or after "hello " with "wrold" selected after it.
TEST_F(SimTextEditorTest, AChangeErasesBeforeTheCaretWithASelectionAfterItThenInsertsAndPressesItsKey) {
    struct Case {
        const char* name;
        bool selectedAfter;
        TextChange change;
        const char* expected;
    };
    const Case cases[] = {
        {"a word replaced", false, {"wrold", "world "}, "hello world "},
        {"a selection after the caret goes too", true, {"hello ", "Hi "}, "Hi "},
        {"the key after the text", false, {"wrold", "world", EditKey{KeyCode::enter, 0}}, "hello world\n"},
        {"nothing erased", false, {"", "!"}, "hello wrold!"},
    };
    for (const auto& c : cases) {
        field().setText("hello wrold");
        for (int i = 0; c.selectedAfter && i < 5; ++i) field().move(SimTextField::Motion::left, true);
        completions = 0;
        editor().change(c.change, [this] { ++completions; });
        EXPECT_EQ(field().text(), "hello wrold") << c.name << ": it takes a person's keys' time";
        desktop.time().runUntilIdle();
        EXPECT_EQ(field().text(), c.expected) << c.name;
        EXPECT_EQ(completions, 1) << c.name;
    }
}

TEST_F(SimTextEditorTest, EditsFollowOneAnotherAndFinishNowMakesThemAtOnce) {
    field().setText("ab");
    editor().change({"b", "c"}, [this] { ++completions; });
    editor().change({"c", "d"}, [this] { ++completions; });
    editor().finishNow();
    EXPECT_EQ(field().text(), "ad");
    EXPECT_EQ(completions, 0) << "completions run on the main queue";
    desktop.time().runUntilIdle();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(field().text(), "ad");
}

TEST_F(SimTextEditorTest, TheSelectionIsReadAndReplacedOnlyWhereThereIsOne) {
    field().setText("say ghbdtn now");
    std::optional<std::string> read = "unread";
    std::optional<bool> replaced;
    editor().readSelection([&](std::optional<std::string> selected) { read = std::move(selected); });
    editor().replaceSelection("привет", [&](bool done) { replaced = done; });
    desktop.time().runUntilIdle();
    EXPECT_EQ(read, std::nullopt);
    EXPECT_EQ(replaced, false);
    EXPECT_EQ(field().text(), "say ghbdtn now");

    field().select(4, 6);
    editor().readSelection([&](std::optional<std::string> selected) { read = std::move(selected); });
    editor().replaceSelection("привет", [&](bool done) { replaced = done; });
    desktop.time().runUntilIdle();
    EXPECT_EQ(read, "ghbdtn");
    EXPECT_EQ(replaced, true);
    EXPECT_EQ(field().text(), "say привет now");
}

// The requests the Fcitx5 backend makes, one delete of the whole span and one commit, on
// fields that take them as the desktops measured do: whole on GNOME Shell, which keeps only
// one delete and one commit of a batch; in bytes where Qt behind KWin counts them so, which
// leaves half a Cyrillic word; as BackSpaces where no surrounding text is reported.
TEST_F(SimTextEditorTest, AnInputMethodFieldGetsOneDeleteAndOneCommit) {
    using Quirks = SimInputMethodQuirks;
    struct Case {
        const char* name;
        Quirks quirks;
        const char* text;
        bool selectedAfter;
        TextChange change;
        const char* expected;
    };
    const Case cases[] = {
        {"GNOME Shell", Quirks{.keepsOneDeleteAndLastCommit = true}, "ghbdtn", false, {"ghbdtn", "привет "},
         "привет "},
        {"GNOME Shell with a selection after the caret", Quirks{.keepsOneDeleteAndLastCommit = true}, "say ghbdtn",
         true, {"say ", "Hi "}, "Hi "},
        {"a key after the text", Quirks{}, "ghbdtn", false, {"ghbdtn", "привет", EditKey{KeyCode::enter, 0}},
         "привет\n"},
        {"Qt behind KWin", Quirks{.deleteUnit = Quirks::Unit::bytes}, "vjkjrj молоко", false, {"молоко", "milk"},
         "vjkjrj молmilk"},
        {"no surrounding text", Quirks{.reportsSurroundingText = false}, "руддщ", false, {"руддщ", "hello"}, "hello"},
    };
    for (const auto& c : cases) {
        const std::string id = std::string("org.example.") + std::to_string(&c - cases);
        desktop.launch(SimApplication{id, 100, c.name, c.quirks});
        ASSERT_TRUE(desktop.clickApplication(id));
        field().setText(c.text);
        for (int i = 0; c.selectedAfter && i < 6; ++i) field().move(SimTextField::Motion::left, true);
        completions = 0;

        editor().change(c.change, [this] { ++completions; });
        desktop.time().runUntilIdle();

        EXPECT_EQ(field().text(), c.expected) << c.name;
        EXPECT_EQ(completions, 1) << c.name;
    }
}

}  // namespace
}  // namespace tessora
