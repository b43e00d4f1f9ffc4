/*
 * The tests drive a SimInputMethodField laid over a SimTextField, with a VirtualTime standing in
 * for the main queue. Requests to delete and commit only queue up; the text changes once
 * runUntilIdle lets the application's turn come. How a batch is then applied depends on the quirks
 * given to the field, so the same requests are sent under several sets of them. The last test
 * reads the other direction, the caret and selection reported to an input method.
 */
#include "platform/sim/SimInputMethodField.h"
#include "platform/sim/SimTextField.h"
#include "support/VirtualTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tessora {
namespace {

using Quirks = SimInputMethodQuirks;
// Defaults describe a field that applies each request, counts deletes in code points and reports
// its surrounding text; the constants below each change one of these.
constexpr Quirks gtk{};
constexpr Quirks gnomeShell{.keepsOneDeleteAndLastCommit = true};
constexpr Quirks kwinQt{.deleteUnit = Quirks::Unit::bytes};
constexpr Quirks foot{.reportsSurroundingText = false};

// Requests made in one turn of the main queue to a field holding text with the caret at
// its end.
struct Requests {
    const char* name;
    Quirks quirks;
    const char* text;
    std::function<void(SimInputMethodField&)> send;
    const char* expected;
};

// The edit port's way: one delete of the whole word and one commit.
auto replaceWord(std::size_t erased, const char* inserted) {
    // Captures are copies, so the closure outlives this call, but inserted is copied as a pointer
    // and must point to a string literal.
    return [=](SimInputMethodField& field) {
        // The span starts erased units before the caret and ends at it. The cast comes before the
        // minus because negating an unsigned size would wrap.
        field.deleteSurroundingText(-static_cast<int>(erased), erased);
        field.commitString(inserted);
    };
}

// The way that broke fixes on GNOME: a delete and a commit per character.
auto replaceByCharacters(std::size_t erased, std::vector<const char*> inserted) {
    return [=](SimInputMethodField& field) {
        // Each delete is relative to the caret left by the one before, so six of them walk back
        // over a six-letter word.
        for (std::size_t i = 0; i < erased; ++i) field.deleteSurroundingText(-1, 1);
        for (const char* character : inserted) field.commitString(character);
    };
}

TEST(SimInputMethodFieldTest, AppliesRequestsAsEachDesktopWasMeasuredTo) {
    // In the byte-counting cases "молоко" is 12 bytes, two a letter: a delete of 6 leaves "мол",
    // and a delete of 12 takes the word. A one-byte delete covers half a letter, which stays.
    const Requests cases[] = {
        {"one delete and commit fix a word", gtk, "ghbdtn", replaceWord(6, "привет "), "привет "},
        {"requests by character fix a word where each is applied", gtk, "ghbdtn",
         replaceByCharacters(6, {"п", "р", "и", "в", "е", "т", " "}), "привет "},
        {"GNOME Shell keeps one delete and the last commit of a batch", gnomeShell, "ghbdtn",
         replaceByCharacters(5, {"п", "р", "и", "в", "е", " "}), "ghbdt "},
        {"GNOME Shell applies one delete and one commit whole", gnomeShell, "руддщ", replaceWord(5, "hello "),
         "hello "},
        {"a delete counts code points, so a mark goes alone", gtk, "cafe\u0301", replaceWord(1, ""), "cafe"},
        {"a field counting bytes keeps letters a one-byte delete only touches", kwinQt, "молоко",
         replaceByCharacters(6, {"v", "j", "k", "j", "r", "j"}), "молокоvjkjrj"},
        {"a field counting bytes erases half a word of code points", kwinQt, "молоко", replaceWord(6, ""), "мол"},
        {"a field counting bytes erases a word counted in bytes", kwinQt, "молоко", replaceWord(12, "milk"), "milk"},
        {"a field without surrounding text drops deletes", foot, "ghbdtn", replaceWord(6, "привет"),
         "ghbdtnпривет"},
        {"a delete past the start stops there", gtk, "ab", replaceWord(5, "x"), "x"},
    };
    for (const auto& c : cases) {
        VirtualTime time;
        SimTextField text;
        SimInputMethodField field(text, c.quirks, time);
        text.setText(c.text);

        c.send(field);
        // Must be checked before time runs, since it shows that sending alone changes nothing.
        EXPECT_EQ(text.text(), c.text) << c.name << ": the application gets the requests later";
        time.runUntilIdle();

        EXPECT_EQ(text.text(), c.expected) << c.name;
    }
}

TEST(SimInputMethodFieldTest, BatchesAreTheRequestsOfOneTurn) {
    VirtualTime time;
    SimTextField text;
    SimInputMethodField field(text, gnomeShell, time);
    text.setText("ab");

    // Running the queue between the deletes puts them in separate batches, so both count. Sent in
    // one turn, this field would keep a single delete and leave "a".
    field.deleteSurroundingText(-1, 1);
    time.runUntilIdle();
    field.deleteSurroundingText(-1, 1);
    time.runUntilIdle();

    EXPECT_EQ(text.text(), "");
}

TEST(SimInputMethodFieldTest, ACommitReplacesTheSelection) {
    VirtualTime time;
    SimTextField text;
    SimInputMethodField field(text, gtk, time);
    text.setText("say ghbdtn now");
    text.select(4, 6);

    field.commitString("привет");
    time.runUntilIdle();

    EXPECT_EQ(text.text(), "say привет now");
    // The selection began at 4 and six characters replaced it, so the caret lands at 4 + 6 = 10.
    EXPECT_EQ(text.caret(), 10u);
}

TEST(SimInputMethodFieldTest, ReportsTheTextAroundTheCaretInCodePoints) {
    VirtualTime time;
    SimTextField text;
    text.setText("e\u0301 мир");

    // The field counts e with its mark as one character, while the report counts two code points.
    // Characters 3 to 5 are therefore code points 4 to 6: the caret is at 6 and the other end of
    // the selection at 4.
    text.select(3, 2);
    EXPECT_EQ(SimInputMethodField(text, gtk, time).surroundingText(), (SimSurroundingText{text.text(), 6, 4}));
    text.setCaret(1);
    EXPECT_EQ(SimInputMethodField(text, gtk, time).surroundingText(), (SimSurroundingText{text.text(), 2, 2}));
    EXPECT_EQ(SimInputMethodField(text, foot, time).surroundingText(), std::nullopt);
}

}  // namespace
}  // namespace tessora
