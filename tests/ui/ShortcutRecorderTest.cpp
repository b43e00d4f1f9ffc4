/*
 * Checks how a key combination is written as text and how the recorder field captures one. The
 * text is tested from a table of modifier flags and key codes; the field is tested in an active
 * window with simulated clicks and key presses. Results are read in three places: the label the
 * user sees, the combinations passed to the callback, and the number of beeps. Key presses go to
 * the focused widget, so startRecording() comes before the first press().
 */
#include "ui/ShortcutRecorderField.h"
#include "ui/ShortcutText.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimAlertSound.h"
#include "tests/qtloop/QtEventLoop.h"
#include "tests/ui/OffscreenApplication.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <optional>
#include <utility>
#include <vector>

namespace tessora {
namespace {

namespace QtEventLoop = test::QtEventLoop;

// An empty keyCode means that no key is recorded, which is written "Not set". The codes are Linux
// input event codes, not Qt keys.
struct TextCase {
    const char* name;
    std::uint64_t modifiers;
    std::optional<std::uint16_t> keyCode;
    const char* text;
};

class CombinationTextTest : public ::testing::TestWithParam<TextCase> {};

// Modifiers come out as Ctrl, Alt, Shift, Super, however the flags were combined, and other flags
// are dropped: capsLock, numLock, function and control with KEY_1 give "Ctrl+1".
TEST_P(CombinationTextTest, NamesTheCombination) {
    EXPECT_EQ(combinationText(GetParam().modifiers, GetParam().keyCode), QString::fromUtf8(GetParam().text));
}

// As Linux desktops write shortcuts, the key named by what it types on the US layout.
INSTANTIATE_TEST_SUITE_P(
    Combinations, CombinationTextTest,
    ::testing::Values(
        TextCase{"NothingRecorded", 0, std::nullopt, "Not set"},
        TextCase{"ControlAltK", EventFlag::control | EventFlag::alt, KEY_K, "Ctrl+Alt+K"},
        TextCase{"SuperSpace", EventFlag::super, KEY_SPACE, "Super+Space"},
        TextCase{"FunctionKey", 0, KEY_F1, "F1"},
        TextCase{"PrintScreen", 0, KEY_SYSRQ, "Print"},
        TextCase{"ModifiersInFixedOrder",
                 EventFlag::super | EventFlag::shift | EventFlag::alt | EventFlag::control, KEY_Q,
                 "Ctrl+Alt+Shift+Super+Q"},
        TextCase{"KeyZeroOfEarlierReleasesIsA", EventFlag::control | EventFlag::shift, KEY_A, "Ctrl+Shift+A"},
        TextCase{"OtherFlagsDropped",
                 EventFlag::capsLock | EventFlag::numLock | EventFlag::function | EventFlag::control, KEY_1,
                 "Ctrl+1"},
        TextCase{"ALockIsNoModifier", EventFlag::capsLock, KEY_A, "A"},
        TextCase{"PunctuationByItsCharacter", EventFlag::control, KEY_MINUS, "Ctrl+-"},
        TextCase{"NamesMadeReadable", EventFlag::alt, KEY_PAGEUP, "Alt+Page Up"},
        TextCase{"BackspaceAsWritten", EventFlag::control, KEY_BACKSPACE, "Ctrl+Backspace"},
        TextCase{"UnderscoresAreSpaces", 0, KEY_KPENTER, "KP Enter"},
        TextCase{"EscapeAsXkbNamesIt", EventFlag::control, KEY_ESC, "Ctrl+Escape"}),
    [](const auto& info) { return std::string(info.param.name); });

using Combination = std::pair<std::uint64_t, std::uint16_t>;

// A recorder in a window of its own, with the window active as it is when the user works
// in the settings.
class ShortcutRecorderFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        // Adding the field to the layout makes window_ its Qt parent, though it remains a member
        // of the fixture. Being declared after window_, it is destroyed first and leaves its
        // parent, so window_ does not try to delete it.
        layout->addWidget(&field_);
        window_.show();
        window_.activateWindow();
        // A failure in SetUp() keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    QString combinationShown() const { return field_.findChild<QLabel*>("combination")->text(); }
    QPushButton& button() const { return *field_.findChild<QPushButton*>("recordButton"); }

    void startRecording() {
        QTest::mouseClick(&button(), Qt::LeftButton);
        ASSERT_TRUE(field_.isRecording());
        // Waits for the focus to arrive, since press() would otherwise reach another widget.
        ASSERT_TRUE(QtEventLoop::runUntil([&] { return captureHasFocus(); }));
    }

    bool captureHasFocus() const { return QApplication::focusWidget() == field_.findChild<QWidget*>("captureView"); }

    // Delivered as the window system does: to whichever widget has the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    // alert_ and recorded_ stand before field_ because the field beeps through one and its
    // callback fills the other; both must outlive it.
    SimAlertSound alert_;
    std::vector<Combination> recorded_;
    QWidget window_;
    // Starts with a combination already set, so a cancelled recording has something to return to.
    ShortcutRecorderField field_{EventFlag::shift | EventFlag::super, KeyCode::space,
                                 [this](std::uint64_t modifiers, std::uint16_t keyCode) {
                                     recorded_.emplace_back(modifiers, keyCode);
                                 },
                                 alert_};
};

TEST_F(ShortcutRecorderFieldTest, RecordTogglesWithCancelAndRecordsNothing) {
    EXPECT_EQ(combinationShown(), "Shift+Super+Space");
    EXPECT_EQ(button().text(), "Record Shortcut");

    startRecording();
    EXPECT_EQ(combinationShown(), "Press keys…");
    EXPECT_EQ(button().text(), "Cancel");

    // The same button now cancels: the earlier combination comes back, the callback is not called
    // and nothing beeps.
    QTest::mouseClick(&button(), Qt::LeftButton);
    EXPECT_FALSE(field_.isRecording());
    EXPECT_EQ(combinationShown(), "Shift+Super+Space");
    EXPECT_EQ(button().text(), "Record Shortcut");
    EXPECT_TRUE(recorded_.empty());
    EXPECT_EQ(alert_.beeps(), 0);
}

TEST_F(ShortcutRecorderFieldTest, ShowsTheCombinationItIsGiven) {
    field_.setCombination(0, std::nullopt);
    EXPECT_EQ(combinationShown(), "Not set");
    field_.setCombination(EventFlag::control, KEY_K);
    EXPECT_EQ(combinationShown(), "Ctrl+K");
}

// An empty recorded means the press was not accepted and recording goes on. beeps then tells the
// two kinds apart: a plain K is refused with one beep, while Shift alone is passed over silently.
struct PressCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    int beeps;
    std::optional<Combination> recorded;
    const char* shown;
};

// Adds only the parameter interface, because the base fixture already derives from ::testing::Test
// and TestWithParam would bring in a second one.
class ShortcutRecorderPressTest : public ShortcutRecorderFieldTest, public ::testing::WithParamInterface<PressCase> {};

// Qt reports Shift+Tab as Key_Backtab, so that row expects the ordinary tab code with shift, and
// no move of the focus to another widget.
TEST_P(ShortcutRecorderPressTest, RecordsOnlyAKeyWithAModifier) {
    const PressCase& stroke = GetParam();
    startRecording();
    press(stroke.key, stroke.modifiers);

    EXPECT_EQ(alert_.beeps(), stroke.beeps);
    if (stroke.recorded) {
        // Compares the whole list, so a callback made twice for one press fails too.
        EXPECT_EQ(recorded_, std::vector<Combination>{*stroke.recorded});
    } else {
        EXPECT_TRUE(recorded_.empty());
    }
    // Only an accepted press ends recording. For a plain K the field is still recording and still
    // shows "Press keys…"; for Ctrl+Shift+K it has stopped and shows the new combination.
    EXPECT_EQ(field_.isRecording(), !stroke.recorded);
    EXPECT_EQ(combinationShown(), QString::fromUtf8(stroke.shown));
}

// Caps Lock never shows as a Qt modifier, so a capital letter typed with it on is a
// plain letter; keypad and group switch are no modifiers of a combination either.
INSTANTIATE_TEST_SUITE_P(
    Presses, ShortcutRecorderPressTest,
    ::testing::Values(
        PressCase{"PlainLetterBeeps", Qt::Key_K, Qt::NoModifier, 1, std::nullopt, "Press keys…"},
        PressCase{"KeypadOrGroupSwitchIsNoModifier", Qt::Key_K, Qt::KeypadModifier | Qt::GroupSwitchModifier, 1,
                  std::nullopt, "Press keys…"},
        PressCase{"CapsLockAloneIsIgnored", Qt::Key_CapsLock, Qt::NoModifier, 0, std::nullopt, "Press keys…"},
        PressCase{"ShiftAloneIsIgnored", Qt::Key_Shift, Qt::ShiftModifier, 0, std::nullopt, "Press keys…"},
        PressCase{"KeyWithoutCodeIsIgnored", Qt::Key_VolumeUp, Qt::ControlModifier, 0, std::nullopt,
                  "Press keys…"},
        PressCase{"ControlShiftK", Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, 0,
                  Combination{EventFlag::control | EventFlag::shift, KEY_K}, "Ctrl+Shift+K"},
        PressCase{"ControlShiftA", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 0,
                  Combination{EventFlag::control | EventFlag::shift, KEY_A}, "Ctrl+Shift+A"},
        PressCase{"MetaIsSuper", Qt::Key_K, Qt::MetaModifier | Qt::ShiftModifier, 0,
                  Combination{EventFlag::shift | EventFlag::super, KEY_K}, "Shift+Super+K"},
        PressCase{"AltIsAlt", Qt::Key_F1, Qt::AltModifier, 0, Combination{EventFlag::alt, KEY_F1}, "Alt+F1"},
        PressCase{"ShiftTabStaysInTheField", Qt::Key_Backtab, Qt::ShiftModifier, 0,
                  Combination{EventFlag::shift, KeyCode::tab}, "Shift+Tab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShortcutRecorderFieldTest, KeepsTheFocusAndRecordsAgainAfterRecording) {
    startRecording();
    press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_FALSE(field_.isRecording());
    ASSERT_TRUE(captureHasFocus());

    // Pressed without clicking the button again: the focused capture view takes a further
    // combination by itself. The plain Q after it has no modifier, so it adds the one beep and
    // leaves the list at two entries.
    press(Qt::Key_Q, Qt::AltModifier | Qt::MetaModifier);
    press(Qt::Key_Q);
    EXPECT_EQ(recorded_, (std::vector<Combination>{{EventFlag::control, KEY_K}, {EventFlag::alt | EventFlag::super, KEY_Q}}));
    EXPECT_EQ(combinationShown(), "Alt+Super+Q");
    EXPECT_EQ(alert_.beeps(), 1);
}

// The window's own shortcut must not swallow the combination being recorded, and must
// work again once recording is over, though the capture view keeps the focus.
TEST_F(ShortcutRecorderFieldTest, WindowShortcutsWaitWhileRecording) {
    int triggered = 0;
    // As a child of window_ with the default context, it fires for keys pressed anywhere in that
    // window, the capture view included. It is declared after triggered, which its handler changes
    // by reference, and so is destroyed before it.
    QShortcut shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), &window_);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++triggered; });

    startRecording();
    press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(recorded_, (std::vector<Combination>{{EventFlag::control | EventFlag::shift, KEY_K}}));
    EXPECT_EQ(triggered, 0);

    ASSERT_TRUE(captureHasFocus());
    // The same keys now go to the shortcut: triggered becomes 1 and the list stays at one entry. A
    // combination that no shortcut claims would be recorded again here, as the test before this
    // one shows.
    press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(recorded_.size(), 1u);
}

}  // namespace
}  // namespace tessora
