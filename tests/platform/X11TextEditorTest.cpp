#include "platform/x11/X11TextEditor.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimTextField.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessora {
namespace {

const SyntheticStep backspace = SyntheticStep::press(KeyCode::backspace, 0);
const SyntheticStep forwardDelete = SyntheticStep::press(KeyCode::forwardDelete, 0);

std::vector<SyntheticStep> operator+(std::vector<SyntheticStep> first, const std::vector<SyntheticStep>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<SyntheticStep> times(std::size_t count, const SyntheticStep& step) { return {count, step}; }

// The editor over the simulated desktop's ports, its editor application in front with
// "hello" in its field; the X server's part (the keys typed, the clipboard's owners) is
// the end-to-end suite's.
struct Scene {
    Scene() { desktop.field().setText("hello"); }

    SimDesktop desktop;
    SimAccessibility accessibility{desktop};
    X11TextEditor editor{{desktop.poster(), accessibility, desktop.workspace(), desktop.clipboard(), desktop.time()}};
};

TEST(X11TextEditorTest, AChangeErasesASelectionFirstThenOneCharacterABackspace) {
    struct Situation {
        const char* name;
        std::function<void(Scene&)> arrange;
        TextChange change;
        std::vector<SyntheticStep> keys;
    };
    const std::vector<Situation> situations = {
        {"nothing selected", [](Scene&) {}, {"lo", ""}, times(2, backspace)},
        {"a selection", [](Scene& s) { s.desktop.field().select(0, 2); }, {"lo", ""},
         std::vector{forwardDelete} + times(2, backspace)},
        {"a field that does not answer",
         [](Scene& s) {
             s.desktop.field().select(0, 2);
             s.accessibility.setFocusedElementAnswers(false);
         },
         {"lo", ""}, times(2, backspace)},
        {"nothing to erase leaves a selection", [](Scene& s) { s.desktop.field().select(0, 2); }, {"", "a"},
         {SyntheticStep::character("a")}},
        {"characters as the user sees them, and the key after", [](Scene&) {},
         {"e\u0301👍🏽", "й!", EditKey{KeyCode::enter, EventFlag::shift}},
         times(2, backspace) + std::vector{SyntheticStep::character("й"), SyntheticStep::character("!"),
                                           SyntheticStep::press(KeyCode::enter, EventFlag::shift)}},
    };
    for (const auto& situation : situations) {
        SCOPED_TRACE(situation.name);
        Scene scene;
        situation.arrange(scene);
        EXPECT_EQ(scene.editor.keysFor(situation.change), situation.keys);
    }
}

TEST(X11TextEditorTest, AChangeErasesTheTypedWordAndTheSelectionAfterIt) {
    Scene scene;
    SimDesktop& desktop = scene.desktop;
    desktop.field().setText("");
    desktop.typeText("abc ghbdtn");
    desktop.field().insert("xyz");
    desktop.field().select(10, 3);
    int completions = 0;

    scene.editor.change({"ghbdtn", "привет"}, [&] { ++completions; });
    desktop.time().runUntilIdle();

    EXPECT_EQ(desktop.field().text(), "abc привет");
    EXPECT_EQ(completions, 1);
}

// What no application answers: the clipboard is given back whole, and each request is
// answered once.
TEST(X11TextEditorTest, WithoutAnAnswerTheClipboardIsGivenBackWhole) {
    Scene scene;
    SimClipboard& clipboard = scene.desktop.clipboard();
    const std::vector<ClipboardItem> held{{{Clipboard::plainTextType, "theirs"}, {"image/png", "\x89PNG"}}};
    ASSERT_TRUE(clipboard.write(held));
    std::vector<std::optional<std::string>> read;
    std::vector<bool> replaced;

    scene.editor.readSelection([&](std::optional<std::string> text) { read.push_back(std::move(text)); });
    scene.editor.readSelection([&](std::optional<std::string> text) { read.push_back(std::move(text)); });
    scene.desktop.time().advance(1);
    clipboard.setWriteFails(true);
    scene.editor.replaceSelection("привет", [&](bool done) { replaced.push_back(done); });
    scene.desktop.time().advance(1);

    EXPECT_EQ(read, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}))
        << "nothing copied, and a read while one is under way has no answer";
    EXPECT_EQ(replaced, std::vector<bool>{false}) << "the clipboard refused the text";
    clipboard.setWriteFails(false);
    EXPECT_EQ(clipboard.items(), held);
}

// A desktop whose clipboard manager keeps the clipboard from staying empty: emptied, it is
// given the last text it held again.
class RefilledClipboard : public SimClipboard {
public:
    void clear() override {
        const auto last = string();
        SimClipboard::clear();
        if (last) setString(*last);
    }
};

// Nothing selected copies nothing, also where an emptied clipboard is refilled: the text
// the clipboard held is no selection.
TEST(X11TextEditorTest, NothingCopiedIsNothingSelectedThoughAManagerRefillsTheClipboard) {
    SimDesktop desktop;
    SimAccessibility accessibility{desktop};
    RefilledClipboard clipboard;
    ASSERT_TRUE(clipboard.setString("theirs"));
    X11TextEditor editor{{desktop.poster(), accessibility, desktop.workspace(), clipboard, desktop.time()}};
    std::vector<std::optional<std::string>> read;

    editor.readSelection([&](std::optional<std::string> text) { read.push_back(std::move(text)); });
    desktop.time().advance(1);

    EXPECT_EQ(read, std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_EQ(clipboard.string(), "theirs");
}

// A clipboard that tells when another application has read it, as the X clipboard does.
class ReadClipboard : public SimClipboard {
public:
    std::optional<std::uint64_t> timesRead() const override { return reads; }
    std::uint64_t reads = 0;
};

// The clipboard is given back once the application has pasted, however long it takes; a
// paste that never comes is no replacement.
TEST(X11TextEditorTest, TheClipboardIsGivenBackOnceTheApplicationHasReadIt) {
    for (const bool pastes : {true, false}) {
        SCOPED_TRACE(pastes ? "a slow paste" : "no paste");
        SimDesktop desktop;
        SimAccessibility accessibility{desktop};
        ReadClipboard clipboard;
        ASSERT_TRUE(clipboard.setString("theirs"));
        X11TextEditor editor{{desktop.poster(), accessibility, desktop.workspace(), clipboard, desktop.time()}};
        std::optional<bool> replaced;

        editor.replaceSelection("привет", [&](bool done) { replaced = done; });
        desktop.time().advance(0.6);
        EXPECT_EQ(clipboard.string(), "привет") << "still there for the paste";
        EXPECT_FALSE(replaced);
        if (pastes) clipboard.reads = 1;
        desktop.time().advance(0.6);

        EXPECT_EQ(replaced, pastes);
        EXPECT_EQ(clipboard.string(), "theirs");
    }
}

// A read as soon as the text is there may be a clipboard manager's, not the paste: the
// clipboard stays for the paste as long as where no reads are told.
TEST(X11TextEditorTest, AReadAtOnceKeepsTheTextForThePasteAllTheSame) {
    SimDesktop desktop;
    SimAccessibility accessibility{desktop};
    ReadClipboard clipboard;
    ASSERT_TRUE(clipboard.setString("theirs"));
    X11TextEditor editor{{desktop.poster(), accessibility, desktop.workspace(), clipboard, desktop.time()}};
    std::optional<bool> replaced;

    editor.replaceSelection("привет", [&](bool done) { replaced = done; });
    clipboard.reads = 1;
    desktop.time().advance(0.1);
    EXPECT_EQ(clipboard.string(), "привет");
    desktop.time().advance(0.1);

    EXPECT_EQ(replaced, true);
    EXPECT_EQ(clipboard.string(), "theirs");
}

}  // namespace
}  // namespace tessora
