/*
 * Checks how typed keys become a current word, the separators after it, word boundaries and a run
 * of earlier words. The fixture's tap passes events through a handler that asks the buffer for a
 * boundary, records the word it finishes, and only then lets the buffer take the event in. Tests
 * press keys on the simulated desktop and compare the buffer's state or the recorded lists; a few
 * feed hand-made events straight to the buffer. Table tests share one buffer across their cases,
 * so each case begins with a key or click that clears what the last one left.
 */
#include "DesktopFixture.h"

#include "capture/TypedWordBuffer.h"
#include "capture/WordBoundary.h"
#include "platform/KeyCodes.h"
#include "platform/sim/SimTextField.h"

#include <linux/input-event-codes.h>

namespace tessora {
namespace {

// Feeds the buffer and the boundary detection from the tap, as the event monitor does.
class TypedWordBufferTest : public DesktopFixture {
protected:
    explicit TypedWordBufferTest(std::vector<std::string> layouts = {"us", "ru"}) : DesktopFixture(layouts) {
        // The order matters: boundaryOf and finishedAt look at the word as it stood before this
        // key, and handle then changes it. For "ghbdtn " the space finishes "ghbdtn" first and
        // joins the suffix afterwards. Events other than key-downs carry no character and no
        // boundary, but still reach handle, since a click has to clear the word.
        onEvent = [this](KeyboardEvent& event) {
            const bool keyDown = event.type == EventType::keyDown;
            const auto character = keyDown ? read(event) : std::nullopt;
            const auto boundary = keyDown ? buffer.boundaryOf(event, character) : std::nullopt;
            if (boundary) {
                boundaries.push_back(*boundary);
                finishedWords.push_back(buffer.finishedAt(*boundary, event.timestamp).word);
            }
            buffer.handle(event, event.type, character);
            return TapVerdict::pass;
        };
    }

    struct State {
        std::string buffer;
        std::string suffix;
        bool pendingReset;
        bool operator==(const State&) const = default;
    };
    State state() const { return {buffer.buffer(), buffer.finishedSuffix(), buffer.pendingReset()}; }

    std::optional<std::string> read(const KeyboardEvent& event) {
        // The resolver is asked only about events the buffer would read as text; for the others
        // the character stays empty.
        return TypedWordBuffer::readsText(event) ? keyboard.resolver.resolve(event) : std::nullopt;
    }

    TypedWordBuffer buffer;
    std::vector<WordBoundary> boundaries;
    std::vector<std::optional<std::string>> finishedWords;  // what each boundary finished
};

// A finished word stays in the buffer with its separator beside it. The pending flag means that
// the next word character starts afresh instead of being appended.
TEST_F(TypedWordBufferTest, TypingAWordAndASpace) {
    desktop.typeText("ghbdtn ");
    EXPECT_EQ(buffer.buffer(), "ghbdtn");
    EXPECT_EQ(buffer.finishedSuffix(), " ");
    EXPECT_TRUE(buffer.pendingReset());
    EXPECT_EQ(boundaries, std::vector{WordBoundary::typedCharacter(" ", KeyCode::space, 0)});
    EXPECT_EQ(desktop.field().text(), "ghbdtn ");
}

// One action of a table case; text counts only for type, keyCode and flags only for key.
struct Step {
    enum Kind { type, key, click } kind;
    std::string text;
    std::uint16_t keyCode = 0;
    std::uint64_t flags = 0;
};
Step typed(std::string text) { return {Step::type, std::move(text)}; }
Step key(std::uint16_t keyCode, std::uint64_t flags = 0) { return {Step::key, {}, keyCode, flags}; }
Step click() { return {Step::click, {}}; }

struct StateCase {
    const char* name;
    std::vector<Step> steps;
    std::string buffer;
    std::string suffix;
    bool pendingReset;
};

TEST_F(TypedWordBufferTest, StateTable) {
    // The pending flag tells apart states whose strings are both empty. A click or an arrow after
    // "word " empties the strings but leaves the flag set, while Super+A clears all three, which
    // is why it can separate the cases. Backspace takes from the suffix first: "word (" has the
    // suffix " (", and one backspace leaves " " with the flag still set. Once the suffix is gone
    // the word is open again, so "ghbdtn ", backspace and "s" give "ghbdtns". The last case
    // presses the keys of "привет" while the US layout is current, hence "ghbdtn".
    const StateCase cases[] = {
        {"a word character after a separator starts a new word", {typed("ghbdtn x")}, "x", "", false},
        {"backspace after the separator goes back into the word",
         {typed("ghbdtn "), key(KeyCode::backspace), typed("s")}, "ghbdtns", "", false},
        {"backspace in a word", {typed("word"), key(KeyCode::backspace)}, "wor", "", false},
        {"a comma is part of the word", {typed("abcd,e")}, "abcd,e", "", false},
        {"separators after a word", {typed("word!?")}, "word", "!?", true},
        {"a second separator", {typed("word ("), key(KeyCode::backspace)}, "word", " ", true},
        {"Super+A", {typed("word "), key(KeyCode::a, EventFlag::super)}, "", "", false},
        {"Control and a letter", {typed("word"), key(KeyCode::f, EventFlag::control)}, "", "", false},
        {"an arrow after a separator keeps the state", {typed("word "), key(KeyCode::left)}, "", "", true},
        {"Home", {typed("word"), key(KeyCode::home)}, "", "", false},
        {"End", {typed("word"), key(KeyCode::end)}, "", "", false},
        {"Page Up", {typed("word"), key(KeyCode::pageUp)}, "", "", false},
        {"Page Down", {typed("word"), key(KeyCode::pageDown)}, "", "", false},
        {"Forward Delete", {typed("word"), key(KeyCode::forwardDelete)}, "", "", false},
        {"Return", {typed("word"), key(KeyCode::enter)}, "", "", false},
        {"a click", {typed("word "), click()}, "", "", true},
        {"backspace with nothing left", {typed("word "), click(), key(KeyCode::backspace)}, "", "", true},
        {"Alt and a letter are a shortcut", {typed("wor"), key(KeyCode::e, EventFlag::alt)}, "", "", false},
        {"a word on the other layout's keys", {typed("привет")}, "ghbdtn", "", false},
    };
    for (const auto& c : cases) {
        desktop.pressKey(KeyCode::a, EventFlag::super);  // leaves both strings empty, not pending
        for (const Step& step : c.steps) {
            if (step.kind == Step::type) {
                ASSERT_TRUE(desktop.typeText(step.text)) << c.name;
            }
            if (step.kind == Step::key) desktop.pressKey(step.keyCode, step.flags);
            if (step.kind == Step::click) desktop.click();
        }
        EXPECT_EQ(state(), (State{c.buffer, c.suffix, c.pendingReset})) << c.name;
    }
}

// The finished list has one entry for each boundary, in typing order, and nullopt where a boundary
// had no word before it.
struct TokenCase {
    const char* typed;
    std::vector<std::optional<std::string>> finished;
};

// Slashes right after a word and every mark after them, or after ::, belong to one token
// that only white space ends; slashes that white space follows are the word's full stop.
TEST_F(TypedWordBufferTest, APathAnAddressOrAScopedNameIsOneWordUpToWhiteSpace) {
    // In "yes! /usr/bin " the "!" finishes "yes", the space and the leading slash each finish
    // nothing, and the last space finishes "usr/bin": a slash with no word before it stays out of
    // the token. After "::" or an inner slash, marks such as ")" and "!" no longer end the word,
    // so "std::vector<int>&(v)" comes out whole.
    const TokenCase cases[] = {
        {"https://github.com/user/repo ", {"https://github.com/user/repo"}},
        {"http://localhost:8080/ ", {"http://localhost:8080/"}},
        {"C:\\Users\\me ", {"C:\\Users\\me"}},
        {"std::vector<int>&(v) ", {"std::vector<int>&(v)"}},
        {"src/main.cpp?q=1&x=$y! ", {"src/main.cpp?q=1&x=$y!"}},
        {"and/or ", {"and/or"}},
        {"ghbdtn/ vbh// ", {"ghbdtn/", "vbh//"}},
        {"ghbdtn/\n", {"ghbdtn/"}},
        {"yes! /usr/bin ", {"yes", std::nullopt, std::nullopt, "usr/bin"}},
        {"a: b ", {"a:", "b"}},
    };
    for (const auto& c : cases) {
        desktop.pressKey(KeyCode::a, EventFlag::super);
        // Cleared after the shortcut, so that the list holds only what this case's text finished.
        finishedWords.clear();
        ASSERT_TRUE(desktop.typeText(c.typed)) << c.typed;
        EXPECT_EQ(finishedWords, c.finished) << c.typed;
    }
}

// Until more than white space comes, the slashes stand after the word as separators do, so
// that the hotkey converts the word and its full stop apart.
TEST_F(TypedWordBufferTest, SlashesAfterAWordWaitAsItsSuffix) {
    desktop.typeText("ghbdtn/");
    EXPECT_EQ(state(), (State{"ghbdtn", "/", true}));
    // The slash sets the pending flag without being a boundary, as it may yet turn out to be part
    // of a path.
    EXPECT_TRUE(boundaries.empty());
    desktop.pressKey(KeyCode::backspace);
    desktop.typeText("s");
    EXPECT_EQ(state(), (State{"ghbdtns", "", false}));
}

struct RunCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> run;  // the words of the run, oldest first
};

TEST_F(TypedWordBufferTest, TheRunHoldsTheLastWordsBetweenSpaces) {
    const Step backspace = key(KeyCode::backspace);
    // The word still being typed is not in the run: in the first case "five" is left out, and of
    // the four finished words just the last three come back. The doubled space there does no harm.
    // In the fifth case four backspaces remove "two" and the space, reaching "one", and the run is
    // dropped rather than handing "one" back. In the sixth the backspace stays inside "twx", so
    // "one" survives.
    const RunCase cases[] = {
        {"the last words, with their punctuation", {typed("one two, three  four five")}, {"two,", "three", "four"}},
        {"a separator other than a space ends it", {typed("one two! three")}, {}},
        {"a click ends it", {typed("one "), click(), typed("two three")}, {"two"}},
        {"Return ends it", {typed("one two"), key(KeyCode::enter), typed("three four")}, {"three"}},
        {"backspace into the words before ends it",
         {typed("one two"), backspace, backspace, backspace, backspace, typed("x")}, {}},
        {"backspace within the word keeps it", {typed("one twx"), backspace, typed("o three")}, {"one", "two"}},
    };
    for (const auto& c : cases) {
        // The click ends the run of the case before; a pending flag it leaves behind does not
        // matter, as only the run is compared.
        desktop.click();
        for (const Step& step : c.steps) {
            if (step.kind == Step::type) {
                ASSERT_TRUE(desktop.typeText(step.text)) << c.name;
            }
            if (step.kind == Step::key) desktop.pressKey(step.keyCode, step.flags);
            if (step.kind == Step::click) desktop.click();
        }
        std::vector<std::string> run;
        for (const auto& word : buffer.run().wordsAt(0)) run.push_back(word.text);
        EXPECT_EQ(run, c.run) << c.name;
    }
}

TEST_F(TypedWordBufferTest, AWordKeptOutOfTheRunEndsIt) {
    desktop.typeText("one two");
    // Marks "two" while it is still being typed. The space after it then drops "one" as well, and
    // the run begins again with "three"; "four" is unfinished.
    buffer.keepOutOfRun();
    desktop.typeText(" three four");
    ASSERT_EQ(buffer.run().wordsAt(0).size(), 1u);
    EXPECT_EQ(buffer.run().wordsAt(0).front().text, "three");
}

TEST(TypedRunTest, OnlyTheWordsAfterTheLastLongSilenceCount) {
    constexpr std::uint64_t second = 1'000'000'000;
    TypedRun run;
    // Times are in nanoseconds. The 19 s between "one" and "two" cut off "one", while the 5 s
    // before "three" and the 4 s up to the first query do not. By 40 s the last word is 15 s old
    // and nothing counts any more.
    run.add("one", " ", 1 * second);
    run.add("two", " ", 20 * second);
    run.add("three", " ", 25 * second);
    const auto words = run.wordsAt(29 * second);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words.front().text, "two");
    EXPECT_TRUE(run.wordsAt(40 * second).empty());
}

TEST_F(TypedWordBufferTest, BackspaceOnAnEmptyWordIsOnlyLogged) {
    desktop.pressKey(KeyCode::backspace);
    EXPECT_EQ(state(), (State{"", "", false}));
    EXPECT_TRUE(log.sink().contains("typedBuffer: backspace pressed on empty buffer"));
}

TEST_F(TypedWordBufferTest, TheFirstEventRecordsTheTargetQuietly) {
    EXPECT_EQ(buffer.lastTargetPid(), -1);
    // Going from -1, no target yet, to a real process must not be logged as a reset.
    desktop.typeText("a");
    EXPECT_EQ(buffer.lastTargetPid(), desktop.frontApplication().pid);
    EXPECT_FALSE(log.sink().contains("typedBuffer: reset"));
}

TEST_F(TypedWordBufferTest, AnotherTargetProcessStartsAfresh) {
    desktop.typeText("wor");
    KeyboardEvent event = lastKeyDown();
    // The copied event is the "r" of "wor". The new process id clears the word before the
    // character is added, so the buffer ends with "r" and not "worr" or nothing.
    event.targetPid = 99;
    buffer.handle(event, EventType::keyDown, read(event));
    EXPECT_EQ(buffer.buffer(), "r");
    EXPECT_TRUE(log.sink().contains(fmt::format("typedBuffer: reset (pid change ({} → 99))", desktop.frontApplication().pid)));
}

TEST_F(TypedWordBufferTest, MouseDownsClearTheWordWithTheirTypeName) {
    desktop.typeText("word");
    desktop.click();
    EXPECT_TRUE(log.sink().contains("typedBuffer: reset (non-keyDown event: leftMouseDown)"));
}

TEST_F(TypedWordBufferTest, TheProgramsOwnEventsChangeNothing) {
    desktop.typeText("wor");
    auto event = desktop.poster().createKeyEvent(0, true);
    ASSERT_TRUE(event);
    event->text = "d";
    // The marker alone makes the buffer pass the event over. Without it the other process id would
    // reset the word and "d" would begin a new one.
    event->marker = syntheticMarker;
    event->targetPid = 99;
    buffer.handle(*event, EventType::keyDown, read(*event));
    EXPECT_EQ(buffer.buffer(), "wor");
    EXPECT_EQ(buffer.lastTargetPid(), desktop.frontApplication().pid);
}

TEST_F(TypedWordBufferTest, ComposedTextIsASeparatorOnlyWhenAllOfItIs) {
    KeyboardEvent event;
    event.targetPid = desktop.frontApplication().pid;
    event.keyCode = KEY_APOSTROPHE;
    // Each text gets a fresh buffer and the same key code, so only the text decides. One character
    // that is no separator makes all of it a word: "!a" goes whole into the buffer, while " !"
    // goes whole into the suffix.
    const auto feed = [&](std::string text) {
        event.text = std::move(text);
        TypedWordBuffer fed;
        fed.handle(event, EventType::keyDown, KeystrokeResolver::eventCharacter(event));
        return std::pair{fed.buffer(), fed.finishedSuffix()};
    };
    EXPECT_EQ(feed(" !"), (std::pair<std::string, std::string>{"", " !"}));
    EXPECT_EQ(feed("!a"), (std::pair<std::string, std::string>{"!a", ""}));
    EXPECT_EQ(feed("\r\n\u00A0"), (std::pair<std::string, std::string>{"", "\r\n\u00A0"}));
}

struct BoundaryCase {
    const char* name;
    std::uint16_t keyCode;
    std::uint64_t flags;
    std::optional<WordBoundary> expected;
};

TEST_F(TypedWordBufferTest, DetectsBoundaries) {
    // A closing bracket ends a word but an opening one does not, and Alt+Space is a shortcut
    // rather than a typed space. Return and keypad Enter become submit boundaries that keep the
    // modifiers held, except Caps Lock, which is a state and not a held key.
    const BoundaryCase cases[] = {
        {"space", KeyCode::space, 0, WordBoundary::typedCharacter(" ", KeyCode::space, 0)},
        {"Shift+1", KEY_1, EventFlag::shift, WordBoundary::typedCharacter("!", KEY_1, EventFlag::shift)},
        {"Shift+0", KEY_0, EventFlag::shift, WordBoundary::typedCharacter(")", KEY_0, EventFlag::shift)},
        {"Shift+9 is not a boundary", KEY_9, EventFlag::shift, std::nullopt},
        {"Alt+Space", KeyCode::space, EventFlag::alt, std::nullopt},
        {"a letter", KeyCode::f, 0, std::nullopt},
        {"Return with Super", KeyCode::enter, EventFlag::super,
         WordBoundary::submit(KeyCode::enter, EventFlag::super)},
        {"keypad Enter keeps Shift, drops Caps Lock", KeyCode::keypadEnter, EventFlag::shift | EventFlag::capsLock,
         WordBoundary::submit(KeyCode::keypadEnter, EventFlag::shift)},
    };
    for (const auto& c : cases) {
        boundaries.clear();
        desktop.pressKey(c.keyCode, c.flags);
        const auto detected = boundaries.empty() ? std::nullopt : std::optional{boundaries.back()};
        EXPECT_EQ(detected, c.expected) << c.name;
    }
}

TEST(WordBoundaryTest, ReturnIsPressedAgainAndACharacterTypedAgain) {
    // A boundary offers either a key to press or a text to type, never both here: the submit has
    // an empty text, the character has no key.
    const auto submit = WordBoundary::submit(KeyCode::enter, EventFlag::shift);
    EXPECT_EQ(submit.pressedKey(), (EditKey{KeyCode::enter, EventFlag::shift}));
    EXPECT_EQ(submit.text(), "");
    const auto ellipsis = WordBoundary::character("…");
    EXPECT_EQ(ellipsis.pressedKey(), std::nullopt);
    EXPECT_EQ(ellipsis.text(), "…");
}

}  // namespace
}  // namespace tessora
