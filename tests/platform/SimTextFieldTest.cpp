/*
 * The tests press keys on a simulated desktop and check the field of the application in front: its
 * text, caret, selection and the clipboard. One table of edits runs against an ordinary text field
 * and another against a terminal's line, where the same keys mean different things. Both go
 * through expectEdit, which sets up the field, presses one key and compares the result. The
 * remaining tests cover undo, a refused cut and how offsets count characters as a reader sees
 * them, so that a letter with its combining mark or a flag made of two letters is one.
 */
#include "platform/KeyCodes.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimShortcutKeys.h"
#include "platform/sim/SimTextField.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tessora {
namespace {

namespace Key = SimShortcutKey;
constexpr std::uint64_t shift = EventFlag::shift;
constexpr std::uint64_t control = EventFlag::control;
constexpr std::uint64_t alt = EventFlag::alt;
constexpr std::uint64_t super = EventFlag::super;

// One key pressed in a field holding text with the characters [start, start + length)
// selected (a caret at start when length is 0), the clipboard holding clipboard.
struct Edit {
    const char* name;
    const char* text;
    std::size_t start;
    std::size_t length;
    std::uint16_t keyCode;
    std::uint64_t flags;
    const char* expectedText;
    // Counted in characters, like start, not in bytes or code points.
    std::size_t expectedCaret;
    // Left out, it means that nothing may be selected afterwards.
    std::optional<SimTextSelection> expectedSelection = std::nullopt;
    // Left out, the clipboard stays as a new desktop has it, and expectedClipboard left out then
    // requires it still to hold no string.
    std::optional<std::string> clipboard = std::nullopt;
    std::optional<std::string> expectedClipboard = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Edit.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.name; }

// GoogleTest accepts only letters, digits and underscores in a parameter's name and requires names
// to be unique within a suite. "ctrl+A selects everything" becomes "ctrl_A_selects_everything", so
// two names that differ only in punctuation would clash.
std::string testName(const testing::TestParamInfo<Edit>& info) {
    std::string name = info.param.name;
    // The cast matters because isalnum is undefined for a negative char.
    const auto notAlphanumeric = [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); };
    std::replace_if(name.begin(), name.end(), notAlphanumeric, '_');
    return name;
}

// The edit made in the field of the application in front.
void expectEdit(SimDesktop& desktop, const Edit& edit) {
    // The text must be set before the selection, since setting it moves the caret to the end.
    desktop.field().setText(edit.text);
    desktop.field().select(edit.start, edit.length);
    if (edit.clipboard) {
        desktop.clipboard().setString(*edit.clipboard);
    }

    desktop.pressKey(edit.keyCode, edit.flags);

    EXPECT_EQ(desktop.field().text(), edit.expectedText);
    EXPECT_EQ(desktop.field().caret(), edit.expectedCaret);
    EXPECT_EQ(desktop.field().selection(), edit.expectedSelection);
    // Compared in every case, so an edit that should not touch the clipboard is caught if it does.
    EXPECT_EQ(desktop.clipboard().string(), edit.expectedClipboard);
}

class SimTextFieldEditTest : public testing::TestWithParam<Edit> {};

TEST_P(SimTextFieldEditTest, EditsAsADesktopTextField) {
    // A new desktop for each case keeps the clipboard and the undo history from leaking between
    // them.
    SimDesktop desktop;
    expectEdit(desktop, GetParam());
}

// Word keys differ in what they skip. Ctrl+Backspace at 9 in "one two  " passes two spaces to 7,
// then the word to 4, leaving "one ". Ctrl+Delete at 3 in "one  two three" erases 3 to 8, the
// spaces and "two". Shift+Left on the selection from 1 to 3 moves only the caret end, to 2, so one
// character stays selected.
INSTANTIATE_TEST_SUITE_P(
    Keys, SimTextFieldEditTest,
    testing::Values(
        Edit{"typing inserts at the caret", "ab", 1, 0, KeyCode::s, 0, "asb", 2},
        Edit{"typing replaces the selection", "hello world", 6, 5, KeyCode::s, shift, "hello S", 7},
        Edit{"backspace erases a whole character", "ae\u0301b", 2, 0, KeyCode::backspace, 0, "ab", 1},
        Edit{"backspace at the start does nothing", "ab", 0, 0, KeyCode::backspace, 0, "ab", 0},
        Edit{"backspace erases the selection", "abcd", 1, 2, KeyCode::backspace, 0, "ad", 1},
        Edit{"delete erases after the caret", "мир", 1, 0, KeyCode::forwardDelete, 0, "мр", 1},
        Edit{"delete at the end does nothing", "ab", 2, 0, KeyCode::forwardDelete, 0, "ab", 2},
        Edit{"delete erases the selection", "abcd", 1, 2, KeyCode::forwardDelete, 0, "ad", 1},
        Edit{"left moves back", "abc", 2, 0, KeyCode::left, 0, "abc", 1},
        Edit{"left stops at the start", "abc", 0, 0, KeyCode::left, 0, "abc", 0},
        Edit{"left collapses a selection to its start", "abcd", 1, 2, KeyCode::left, 0, "abcd", 1},
        Edit{"right collapses a selection to its end", "abcd", 1, 2, KeyCode::right, 0, "abcd", 3},
        Edit{"right stops at the end", "ab", 2, 0, KeyCode::right, 0, "ab", 2},
        Edit{"shift+left selects back", "abc", 3, 0, KeyCode::left, shift, "abc", 2, SimTextSelection{2, 1}},
        Edit{"shift+right grows from the anchor", "abcd", 1, 1, KeyCode::right, shift, "abcd", 3,
             SimTextSelection{1, 2}},
        Edit{"shift+left shrinks toward the anchor", "abcd", 1, 2, KeyCode::left, shift, "abcd", 2,
             SimTextSelection{1, 1}},
        Edit{"home goes to the start", "abc", 2, 0, KeyCode::home, 0, "abc", 0},
        Edit{"end goes to the end", "abc", 1, 0, KeyCode::end, 0, "abc", 3},
        Edit{"shift+end selects to the end", "abc", 1, 0, KeyCode::end, shift, "abc", 3, SimTextSelection{1, 2}},
        Edit{"shift+home selects to the start", "abc", 2, 0, KeyCode::home, shift, "abc", 0, SimTextSelection{0, 2}},
        Edit{"return breaks the line", "ab", 1, 0, KeyCode::enter, 0, "a\nb", 2},
        Edit{"keypad enter breaks the line", "ab", 1, 1, KeyCode::keypadEnter, 0, "a\n", 2},
        Edit{"ctrl+A selects everything", "abc", 1, 0, Key::a, control, "abc", 3, SimTextSelection{0, 3}},
        Edit{"ctrl+C copies the selection", "abc", 0, 2, Key::c, control, "abc", 2, SimTextSelection{0, 2}, "old",
             "ab"},
        Edit{"ctrl+C without a selection copies nothing", "abc", 1, 0, Key::c, control, "abc", 1, std::nullopt,
             "old", "old"},
        Edit{"ctrl+X cuts the selection", "abc", 0, 2, Key::x, control, "c", 0, std::nullopt, "old", "ab"},
        Edit{"ctrl+V pastes over the selection", "abc", 1, 1, Key::v, control, "axyc", 3, std::nullopt, "xy", "xy"},
        Edit{"ctrl+V with an empty clipboard does nothing", "abc", 1, 0, Key::v, control, "abc", 1},
        Edit{"ctrl+left goes to the start of the word", "one two", 6, 0, KeyCode::left, control, "one two", 4},
        Edit{"ctrl+left passes the spaces before the word", "one  two", 5, 0, KeyCode::left, control, "one  two", 0},
        Edit{"ctrl+right goes to the end of the next word", "one two", 3, 0, KeyCode::right, control, "one two", 7},
        Edit{"ctrl+shift+right selects to the end of the word", "один два", 0, 0, KeyCode::right, control | shift,
             "один два", 4, SimTextSelection{0, 4}},
        Edit{"ctrl+shift+left selects to the start of the word", "один два", 8, 0, KeyCode::left, control | shift,
             "один два", 5, SimTextSelection{5, 3}},
        Edit{"ctrl+backspace erases the word and the spaces after it", "one two  ", 9, 0, KeyCode::backspace,
             control, "one ", 4},
        Edit{"ctrl+backspace erases the part of the word before the caret", "hello", 3, 0, KeyCode::backspace,
             control, "lo", 0},
        Edit{"ctrl+backspace erases the selection only", "one two", 1, 2, KeyCode::backspace, control, "o two", 1},
        Edit{"ctrl+delete erases the spaces and the word after the caret", "one  two three", 3, 0,
             KeyCode::forwardDelete, control, "one three", 3},
        Edit{"other ctrl shortcuts do nothing", "abc", 1, 1, Key::b, control, "abc", 2, SimTextSelection{1, 1}},
        Edit{"super+A selects nothing", "abc", 1, 0, Key::a, super, "abc", 1},
        Edit{"super+V pastes nothing", "abc", 1, 0, Key::v, super, "abc", 1, std::nullopt, "xy", "xy"},
        Edit{"alt+B moves nothing", "one two", 7, 0, Key::b, alt, "one two", 7},
        Edit{"ctrl+W erases nothing", "one two", 7, 0, Key::w, control, "one two", 7},
        Edit{"keys that neither type nor edit do nothing", "abc", 1, 0, KeyCode::escape, 0, "abc", 1}),
    testName);

// A shell's line in a terminal emulator, with readline's keys.
class SimTerminalEditTest : public testing::TestWithParam<Edit> {};

// The terminal must be launched and clicked first, because expectEdit works on whichever
// application is in front. The click is asserted, as otherwise the edit would run in another
// field.
TEST_P(SimTerminalEditTest, EditsAsAShellsLine) {
    SimDesktop desktop;
    desktop.launch(SimApplication{"org.gnome.Console", 7, "Console"});
    ASSERT_TRUE(desktop.clickApplication("org.gnome.Console"));
    expectEdit(desktop, GetParam());
}

// The two ways to erase a word stop at different places. In "cd ~/src/app", Ctrl+W goes back to
// the space and leaves the caret at 3, while Alt+Backspace stops at the slash and leaves it at 9.
// In "привет, мир!" Alt+Backspace first passes the exclamation mark, then erases "мир", ending at
// 8.
INSTANTIATE_TEST_SUITE_P(
    Keys, SimTerminalEditTest,
    testing::Values(
        Edit{"typing inserts at the caret", "ab", 1, 0, KeyCode::s, 0, "asb", 2},
        Edit{"backspace erases a character", "ab", 2, 0, KeyCode::backspace, 0, "a", 1},
        Edit{"ctrl+A goes to the start of the line", "ls -l", 3, 0, Key::a, control, "ls -l", 0},
        Edit{"ctrl+E goes to the end of the line", "ls -l", 1, 0, Key::e, control, "ls -l", 5},
        Edit{"ctrl+H erases a character", "ls", 2, 0, Key::h, control, "l", 1},
        Edit{"ctrl+W erases back to the space", "cd ~/src/app", 12, 0, Key::w, control, "cd ", 3},
        Edit{"ctrl+U erases to the start of the line", "echo hi", 4, 0, Key::u, control, " hi", 0},
        Edit{"alt+backspace erases a word of letters", "cd ~/src/app", 12, 0, KeyCode::backspace, alt,
             "cd ~/src/", 9},
        Edit{"alt+backspace passes what is not a letter", "привет, мир!", 12, 0, KeyCode::backspace, alt,
             "привет, ", 8},
        Edit{"alt+B goes back a word", "one two", 7, 0, Key::b, alt, "one two", 4},
        Edit{"alt+F goes on a word", "one two", 0, 0, Key::f, alt, "one two", 3},
        Edit{"shift+left moves without selecting", "abc", 3, 0, KeyCode::left, shift, "abc", 2},
        Edit{"ctrl+shift+C copies the selection", "abc", 0, 2, Key::c, control | shift, "abc", 2,
             SimTextSelection{0, 2}, "old", "ab"},
        Edit{"ctrl+shift+V pastes", "ab", 2, 0, Key::v, control | shift, "abxy", 4, std::nullopt, "xy", "xy"},
        Edit{"ctrl+C copies nothing", "abc", 0, 2, Key::c, control, "abc", 2, SimTextSelection{0, 2}, "old",
             "old"},
        Edit{"ctrl+V pastes nothing", "ab", 2, 0, Key::v, control, "ab", 2, std::nullopt, "xy", "xy"}),
    testName);

// Terminals are told apart by application: the same key that pastes in the other terminal must
// leave the text and the clipboard alone here.
TEST(SimTextFieldTest, XtermHasNoControlShiftClipboardKeys) {
    SimDesktop desktop;
    desktop.launch(SimApplication{"xterm", 8, "XTerm"});
    ASSERT_TRUE(desktop.clickApplication("xterm"));
    expectEdit(desktop, Edit{"ctrl+shift+V", "ab", 2, 0, Key::v, control | shift, "ab", 2, std::nullopt, "xy", "xy"});
}

// Ctrl+Z takes back what the last edit did; a run of typed keys goes back at once.
TEST(SimTextFieldTest, CtrlZUndoesTheLastEdit) {
    SimDesktop desktop;
    SimTextField& field = desktop.field();
    // The seven typed characters form one undo step, which the third Ctrl+Z below takes back
    // whole.
    ASSERT_TRUE(desktop.typeText("one two"));
    desktop.pressKey(KeyCode::backspace, control);
    // Selecting everything is not an edit and adds no undo step. The steps are the typing, the
    // erased word and the cut.
    desktop.pressKey(Key::a, control);
    desktop.pressKey(Key::x, control);
    ASSERT_EQ(field.text(), "");

    desktop.pressKey(Key::z, control);
    EXPECT_EQ(field.text(), "one ");
    // Undo brings back the selection as it was before the cut, not only the text.
    EXPECT_EQ(field.selection(), (SimTextSelection{0, 4}));
    desktop.pressKey(Key::z, control);
    EXPECT_EQ(field.text(), "one two");
    EXPECT_EQ(field.caret(), 7u);
    desktop.pressKey(Key::z, control);
    EXPECT_EQ(field.text(), "");
    // With the history used up, a further undo does nothing.
    desktop.pressKey(Key::z, control);
    EXPECT_EQ(field.text(), "");
}

TEST(SimTextFieldTest, OffsetsCountCharactersAndStopAtTheEnd) {
    SimTextField field;
    field.setText("e\u0301té");
    // The string has four code points or more but three characters, since the first e and its mark
    // count as one.
    EXPECT_EQ(field.caret(), 3u);

    field.setCaret(10);
    // An offset past the end is brought back to it.
    EXPECT_EQ(field.caret(), 3u);
    field.select(1, 10);
    // The start is kept and the length is cut from 10 to the 2 characters that remain.
    EXPECT_EQ(field.selection(), (SimTextSelection{1, 2}));
    EXPECT_EQ(field.selectedText(), "té");

    // A combining mark typed after a letter joins it.
    field.setText("eb");
    field.setCaret(1);
    // The mark joins the e before the caret, so the field still has two characters and the caret
    // stays at 1 although text was inserted.
    field.insert("\u0301");
    EXPECT_EQ(field.text(), "e\u0301b");
    EXPECT_EQ(field.caret(), 1u);
}

// The characters of the field, read one by one through the selection.
std::vector<std::string> characters(SimTextField& field) {
    // The length of a full selection serves as the number of characters. An empty field may have
    // no selection, and value_or then supplies one of zero length, so the loop does not run.
    field.selectAll();
    const std::size_t length = field.selection().value_or(SimTextSelection{}).length;
    std::vector<std::string> read;
    for (std::size_t offset = 0; offset < length; ++offset) {
        // This moves the caret and the selection, so a caller that checks either must do so before
        // calling.
        field.select(offset, 1);
        read.push_back(field.selectedText());
    }
    return read;
}

// An edit after which characters join or split beyond what it touched.
struct Regrouping {
    const char* name;
    const char* text;
    std::size_t caret;
    // Takes the field itself, so a case can make several edits at different places before anything
    // is compared.
    std::function<void(SimTextField&)> edit;
    const char* expectedText;
    std::size_t expectedCaret;
    // The text alone can't show a wrong split, because the same string may be divided in several
    // ways; this list pins down the boundaries.
    std::vector<std::string> expectedCharacters;
};

TEST(SimTextFieldTest, CharactersRegroupAroundAnEdit) {
    // The inner closure holds only the pointer, which is enough for the string literals passed
    // here.
    const auto type = [](const char* text) { return [text](SimTextField& field) { field.insert(text); }; };
    const auto erase = [](SimTextField& field) { field.eraseBackward(); };
    // Flags pair their letters from the start of a run. Typing D before US and GB turns the run D
    // U S G B into DU, SG and a lone B, so boundaries change well past the insertion. The caret
    // stands at 1, after the new first pair, rather than inside it. Erasing the x between U and S
    // G likewise gives US and a lone G.
    const Regrouping cases[] = {
        {"a flag letter typed before flags pairs the run anew", "🇺🇸🇬🇧", 0, type("🇩"), "🇩🇺🇸🇬🇧", 1,
         {"🇩🇺", "🇸🇬", "🇧"}},
        {"a letter erased between flag letters pairs them anew", "🇺x🇸🇬", 2, erase, "🇺🇸🇬", 1, {"🇺🇸", "🇬"}},
        {"a letter typed before a lone mark takes it", "\u0301ab", 0, type("e"), "e\u0301ab", 1,
         {"e\u0301", "a", "b"}},
        {"a joiner typed between two emoji joins them", "👩💻!", 1, type("\u200d"), "👩\u200d💻!", 1,
         {"👩\u200d💻", "!"}},
        {"a mark pasted with a letter joins the one before", "ab", 1, type("\u0301c"), "a\u0301cb", 2,
         {"a\u0301", "c", "b"}},
        {"edits here and there each regroup their own characters", "ab🇺🇸", 0,
         [](SimTextField& field) {
             // These edits touch both ends of the text in turn: the x goes in front, one mark
             // joins the flag at the end and another joins the x, leaving the caret at 1.
             field.insert("x");
             field.move(SimTextField::Motion::end, false);
             field.insert("\u0301");
             field.setCaret(1);
             field.insert("\u0301");
         },
         "x\u0301ab🇺🇸\u0301", 1, {"x\u0301", "a", "b", "🇺🇸\u0301"}},
        {"erasing the last character empties the field", "é", 1, erase, "", 0, {}},
        {"typing into an empty field", "", 0, type("мир"), "мир", 3, {"м", "и", "р"}},
    };
    for (const auto& c : cases) {
        SimTextField field;
        field.setText(c.text);
        // Needed after setText, which leaves the caret at the end.
        field.setCaret(c.caret);

        c.edit(field);

        EXPECT_EQ(field.text(), c.expectedText) << c.name;
        EXPECT_EQ(field.caret(), c.expectedCaret) << c.name;
        // Comes last because characters() changes the selection, which would spoil the caret check
        // above.
        EXPECT_EQ(characters(field), c.expectedCharacters) << c.name;
    }
}

TEST(SimTextFieldTest, ACutTheClipboardRefusesKeepsTheText) {
    SimDesktop desktop;
    desktop.field().setText("keep");
    desktop.field().selectAll();
    // Set before the key press so that the cut's own write to the clipboard is the one that fails.
    desktop.clipboard().setWriteFails(true);

    desktop.pressKey(Key::x, control);

    // A cut may erase only after the clipboard has taken the text; erasing first would lose it
    // here, with no copy anywhere.
    EXPECT_EQ(desktop.field().text(), "keep");
    EXPECT_EQ(desktop.clipboard().string(), std::nullopt);
}

}  // namespace
}  // namespace tessora
