// The X11 editor as the program has it (Qt's clipboard and event loop, the keyboard
// watched by a tap), typing at real applications on a private server: a GTK 3 entry, a
// Qt line edit, and xterm with a readline prompt.
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDisplayEvents.h"
#include "platform/qt/QtMainQueue.h"
#include "tests/qt/QtSession.h"
#include "tests/qtloop/QtEventLoop.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
// After GoogleTest and Qt: Xlib's macros (None, Bool) break their declarations.
#include "platform/x11/X11Desktop.h"
// After Xlib's KeyCode, which the namespace of the same name would hide.
#include "platform/KeyCodes.h"
#include "tests/qt/ForeignClipboard.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/TopLevelWindows.h"
#include "tests/x11/WriterDocument.h"

#include <X11/XKBlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tessora::test {
namespace {

constexpr std::uint64_t keyEvents = (std::uint64_t{1} << static_cast<int>(EventType::keyDown)) |
                                    (std::uint64_t{1} << static_cast<int>(EventType::keyUp)) |
                                    (std::uint64_t{1} << static_cast<int>(EventType::flagsChanged));

// An application typed at: how to start it, which window class it shows, and what its
// field holds as it reports it.
struct Application {
    const char* name;
    const char* windowClass;
    std::function<std::vector<std::string>(const std::filesystem::path& report)> command;
    // The field's text from the report; the Qt window writes its two fields a line each.
    std::function<std::string(const std::string& report)> field;
};

std::string whole(const std::string& report) { return report; }
std::string firstLine(const std::string& report) { return report.substr(0, report.find('\n')); }

const Application gtkEntry{"GTK 3 entry", "Text-entry.py",
                           [](const std::filesystem::path& report) -> std::vector<std::string> {
                               return {"/usr/bin/python3", TEXT_ENTRY_SCRIPT, report.string()};
                           },
                           whole};
const Application qtLineEdit{"Qt line edit", "tessora-test-qt-password-fields",
                             [](const std::filesystem::path& report) -> std::vector<std::string> {
                                 return {QT_FIELDS_PROGRAM, report.string()};
                             },
                             firstLine};

// xterm running a readline loop that writes each line to the report on Return. As a
// terminal of a class that copies and pastes with Control+Shift+C and V, it is given
// those chords; Control+C would interrupt the loop and end it.
std::vector<std::string> xtermLoop(const std::filesystem::path& report, const std::string& windowClass) {
    const std::string loop = "touch " + report.string() + "; while IFS= read -e -r line; do printf '%s\\n' \"$line\" >> " +
                             report.string() + "; done";
    std::vector<std::string> command{"xterm", "-u8", "-class", windowClass};
    if (windowClass != "XTerm") {
        command.insert(command.end(), {"-xrm", "*VT100.translations: #override Shift Ctrl<Key>C: copy-selection(CLIPBOARD)\\n"
                                               "Shift Ctrl<Key>V: insert-selection(CLIPBOARD)"});
    }
    command.insert(command.end(), {"-e", "bash", "--norc", "-c", loop});
    return command;
}

const Application xterm{"xterm", "XTerm",
                        [](const std::filesystem::path& report) { return xtermLoop(report, "XTerm"); }, whole};
const Application terminalWithChords{"xterm as a terminal with copy chords", "kitty",
                                     [](const std::filesystem::path& report) { return xtermLoop(report, "kitty"); },
                                     whole};

class X11TextEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ChildProcess::run({"setxkbmap", "-display", QtSession::display(), "-layout", "us,ru", "-option", "",
                                     "-option", "grp:alt_shift_toggle"}),
                  0);
        std::string reason;
        display = X11Display::open(QtSession::display(), reason);
        ASSERT_TRUE(display) << reason;
        events.emplace(*display);
        desktop.emplace(*display, clipboard, queue);
        tap = desktop->tapService().createTap(keyEvents, [this](KeyboardEvent& event) {
            if (event.marker == syntheticMarker) ++markedEventsSeen;
            return TapVerdict::pass;
        });
        ASSERT_TRUE(tap);
        tap->setEnabled(true);
        ASSERT_NO_FATAL_FAILURE(lockGroup(0));
    }
    void TearDown() override {
        application.reset();
        tap.reset();
        desktop.reset();
        events.reset();
    }

    void start(const Application& started) {
        shown = &started;
        report = home / ("report-" + std::to_string(++starts) + ".txt");
        output = home / ("output-" + std::to_string(starts) + ".txt");
        auto process = ChildProcess::start(started.command(report), {"DISPLAY=" + QtSession::display(), "NO_AT_BRIDGE=1"},
                                           {}, output.string());
        ASSERT_TRUE(process);
        application.emplace(std::move(*process));
        Window window = None;
        ASSERT_TRUE(QtEventLoop::runUntil(
            [&] { return (window = viewableWindowOfClass(display->xlib(), started.windowClass)) != None; }, 10))
            << started.name << ": " << contents(output);
        ASSERT_TRUE(QtEventLoop::runUntil([&] { return std::filesystem::exists(report); }, 10)) << started.name;
        XSetInputFocus(display->xlib(), window, RevertToParent, CurrentTime);
        display->flush();
        ASSERT_TRUE(QtEventLoop::runUntil([&] {
            const auto front = desktop->workspace().frontApplication();
            return front && front->id == started.windowClass;
        })) << "the editor sees the application in front";
    }

    // The layout switched, as the program switches it before it types a word converted.
    void lockGroup(int group) {
        XkbLockGroup(display->xlib(), XkbUseCoreKbd, static_cast<unsigned int>(group));
        display->flush();
        ASSERT_TRUE(QtEventLoop::runUntil([&] { return desktop->inputSources().currentGroup() == group; }));
    }

    std::string field() const { return shown->field(contents(report)); }
    bool fieldShows(const std::string& expected) {
        return QtEventLoop::runUntil([&] { return field() == expected; }, 5);
    }

    void change(TextChange edit) {
        bool done = false;
        desktop->editor().change(std::move(edit), [&] { done = true; });
        ASSERT_TRUE(QtEventLoop::runUntil([&] { return done; }));
    }
    void type(const std::string& text) { change({"", text}); }
    void press(std::uint16_t keyCode, std::uint64_t modifiers = 0) { change({"", "", EditKey{keyCode, modifiers}}); }

    std::optional<std::optional<std::string>> readSelection() {
        std::optional<std::optional<std::string>> answer;
        desktop->editor().readSelection([&](std::optional<std::string> selection) { answer = std::move(selection); });
        QtEventLoop::runUntil([&] { return answer.has_value(); });
        return answer;
    }
    std::optional<bool> replaceSelection(const std::string& text) {
        std::optional<bool> answer;
        desktop->editor().replaceSelection(text, [&](bool replaced) { answer = replaced; });
        QtEventLoop::runUntil([&] { return answer.has_value(); });
        return answer;
    }

    // Another application's text on the clipboard, and what the clipboard then reads.
    void otherApplicationCopies(const std::string& text) {
        other.copy({{"UTF8_STRING", text}});
        ASSERT_TRUE(QtEventLoop::runUntil([&] { return clipboard.string() == text; }));
    }

    TemporaryDirectory home;
    QtMainQueue queue;
    QtClipboard clipboard;
    ForeignClipboard other{QtSession::display()};
    std::unique_ptr<X11Display> display;
    std::optional<QtDisplayEvents> events;
    std::optional<X11Desktop> desktop;
    std::unique_ptr<EventTap> tap;
    int markedEventsSeen = 0;
    std::optional<ChildProcess> application;
    const Application* shown = nullptr;
    std::filesystem::path report;
    std::filesystem::path output;
    int starts = 0;
};

// Letters of the layout switched to, a character no layout has, and a word erased by its
// characters as the user sees them, each key passing the program's own tap.
TEST_F(X11TextEditorTest, AChangeErasesWhatTheUserSeesAndTypesAnyCharacter) {
    for (const Application* tried : {&gtkEntry, &qtLineEdit}) {
        SCOPED_TRACE(tried->name);
        ASSERT_NO_FATAL_FAILURE(start(*tried));
        ASSERT_NO_FATAL_FAILURE(type("ghbdtn "));
        ASSERT_TRUE(fieldShows("ghbdtn ")) << field();
        ASSERT_NO_FATAL_FAILURE(lockGroup(1));
        ASSERT_NO_FATAL_FAILURE(change({"ghbdtn ", "привет → "}));
        ASSERT_TRUE(fieldShows("привет → ")) << field();
        ASSERT_NO_FATAL_FAILURE(change({"→ ", "мир"}));
        EXPECT_TRUE(fieldShows("привет мир")) << field();
        EXPECT_GT(markedEventsSeen, 0);
        application.reset();
        ASSERT_NO_FATAL_FAILURE(lockGroup(0));
    }
}

// Letters of a layout not switched to (an autoreplace rule's Russian expansion typed on
// the US layout) are typed by the keys of that layout, the layout put back after each.
TEST_F(X11TextEditorTest, TextOfAnotherLayoutIsTypedWholeAndTheLayoutStays) {
    const std::string text = "привет мир ";
    for (const Application* tried : {&gtkEntry, &xterm}) {
        SCOPED_TRACE(tried->name);
        ASSERT_NO_FATAL_FAILURE(start(*tried));
        for (int word = 0; word < 4; ++word) ASSERT_NO_FATAL_FAILURE(type(text));
        ASSERT_NO_FATAL_FAILURE(press(KeyCode::enter));
        EXPECT_TRUE(fieldShows(tried == &xterm ? text + text + text + text + "\n" : text + text + text + text))
            << field();
        XkbStateRec state;
        XkbGetState(display->xlib(), XkbUseCoreKbd, &state);
        EXPECT_EQ(state.locked_group, 0);
        application.reset();
    }
}

// The key after the text acts in the application: Return ends the readline line.
TEST_F(X11TextEditorTest, AChangeInATerminalEndsWithItsKey) {
    ASSERT_NO_FATAL_FAILURE(start(xterm));
    ASSERT_NO_FATAL_FAILURE(type("ghbdtn"));
    ASSERT_NO_FATAL_FAILURE(lockGroup(1));
    ASSERT_NO_FATAL_FAILURE(change({"ghbdtn", "привет", EditKey{KeyCode::enter, 0}}));
    EXPECT_TRUE(fieldShows("привет\n")) << field();
}

// The selection is read by copying it, also when it is on the clipboard already; nothing
// selected copies nothing; either way the clipboard is as it was.
TEST_F(X11TextEditorTest, TheSelectionIsReadWhateverTheClipboardHeldAndTheClipboardGivenBack) {
    struct Case {
        const char* name;
        bool select;
        bool userCopiedIt;  // the selection copied by the user before it is read
        std::optional<std::string> selection;
        std::string clipboardAfter;
    };
    const Case cases[] = {
        {"a selection", true, false, "ghbdtn", "theirs"},
        {"a selection already on the clipboard", true, true, "ghbdtn", "ghbdtn"},
        {"nothing selected", false, false, std::nullopt, "theirs"},
    };
    for (const Application* tried : {&gtkEntry, &qtLineEdit}) {
        ASSERT_NO_FATAL_FAILURE(start(*tried));
        ASSERT_NO_FATAL_FAILURE(type("ghbdtn"));
        ASSERT_TRUE(fieldShows("ghbdtn")) << field();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tried->name) + ": " + c.name);
            ASSERT_NO_FATAL_FAILURE(otherApplicationCopies("theirs"));
            ASSERT_NO_FATAL_FAILURE(press(KeyCode::end));
            if (c.select) {
                ASSERT_NO_FATAL_FAILURE(press(KeyCode::a, EventFlag::control));
            }
            if (c.userCopiedIt) {
                ASSERT_NO_FATAL_FAILURE(press(KeyCode::c, EventFlag::control));
                ASSERT_TRUE(QtEventLoop::runUntil([&] { return clipboard.string() == "ghbdtn"; }));
            }
            EXPECT_EQ(readSelection(), std::optional<std::optional<std::string>>(c.selection));
            EXPECT_EQ(clipboard.string(), c.clipboardAfter);
            EXPECT_EQ(field(), "ghbdtn");
        }
        application.reset();
    }
}

TEST_F(X11TextEditorTest, TheSelectionIsReplacedByPastingAndTheClipboardGivenBack) {
    for (const Application* tried : {&gtkEntry, &qtLineEdit}) {
        SCOPED_TRACE(tried->name);
        ASSERT_NO_FATAL_FAILURE(start(*tried));
        ASSERT_NO_FATAL_FAILURE(type("ghbdtn vbh"));
        ASSERT_TRUE(fieldShows("ghbdtn vbh")) << field();
        ASSERT_NO_FATAL_FAILURE(otherApplicationCopies("theirs"));
        ASSERT_NO_FATAL_FAILURE(press(KeyCode::a, EventFlag::control));
        EXPECT_EQ(replaceSelection("привет мир"), true);
        EXPECT_TRUE(fieldShows("привет мир")) << field();
        EXPECT_EQ(clipboard.string(), "theirs");
        application.reset();
    }
}

// Writer takes its time over the copy and the paste, more of it on a busy machine: the
// editor waits for either as long as it takes. (Writer capitalises a sentence's first
// word as it is typed.)
TEST_F(X11TextEditorTest, LibreOfficeWriterHasItsSelectionReadAndReplaced) {
    std::string reason;
    auto writer = WriterDocument::start({"DISPLAY=" + QtSession::display()}, home / "writer", reason);
    ASSERT_TRUE(writer) << reason;
    const auto shows = [&](const std::string& expected) {
        return QtEventLoop::runUntil([&] { return writer->text() == expected; }, 20);
    };
    ASSERT_TRUE(QtEventLoop::runUntil(
        [&] {
            const auto front = desktop->workspace().frontApplication();
            return front && front->id == "libreoffice-writer";
        },
        20));
    ASSERT_NO_FATAL_FAILURE(type("Ghbdtn vbh"));
    ASSERT_TRUE(shows("Ghbdtn vbh")) << writer->text().value_or("");
    ASSERT_NO_FATAL_FAILURE(otherApplicationCopies("theirs"));
    ASSERT_NO_FATAL_FAILURE(press(KeyCode::a, EventFlag::control));

    EXPECT_EQ(readSelection(), std::optional<std::optional<std::string>>("Ghbdtn vbh"));
    EXPECT_EQ(clipboard.string(), "theirs");
    EXPECT_EQ(replaceSelection("Привет мир"), true);
    EXPECT_TRUE(shows("Привет мир")) << writer->text().value_or("");
    EXPECT_EQ(clipboard.string(), "theirs");
}

// Control+C would interrupt the program in the terminal: a terminal with copy and paste
// chords gets those, one without gets no chord at all, and the line typed stays.
TEST_F(X11TextEditorTest, ATerminalGetsItsOwnClipboardChordsOrNone) {
    struct Case {
        const Application* terminal;
        bool pastes;
        std::string line;
    };
    const Case cases[] = {
        {&xterm, false, "ab\n"},
        {&terminalWithChords, true, "abпривет\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal->name);
        ASSERT_NO_FATAL_FAILURE(start(*c.terminal));
        ASSERT_NO_FATAL_FAILURE(otherApplicationCopies("theirs"));
        ASSERT_NO_FATAL_FAILURE(type("ab"));
        EXPECT_EQ(readSelection(), std::optional<std::optional<std::string>>(std::optional<std::string>()));
        EXPECT_EQ(replaceSelection("привет"), c.pastes);
        ASSERT_NO_FATAL_FAILURE(press(KeyCode::enter));
        EXPECT_TRUE(fieldShows(c.line)) << field();
        EXPECT_EQ(clipboard.string(), "theirs");
        application.reset();
    }
}

}  // namespace
}  // namespace tessora::test
