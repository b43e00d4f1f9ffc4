#include "tests/ui/SettingsWindowTest.h"

#include "platform/KeyCodes.h"
#include "tests/qtloop/QtEventLoop.h"
#include "ui/ShortcutRecorderField.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <linux/input-event-codes.h>

#include <optional>
#include <string>

namespace tessora::test {
namespace {

// The shortcut section of an open window.
class SettingsHotkeyTest : public SettingsWindowTest {
protected:
    void SetUp() override { open(); }

    QComboBox* picker() const { return find<QComboBox>("trigger"); }
    // Null unless a custom shortcut is chosen, so its presence is itself something to check.
    ShortcutRecorderField* recorder() const { return window->findChild<ShortcutRecorderField*>(); }
    bool fnNoteShown() const {
        return shownTexts().contains("Note: most keyboards handle Fn themselves, so the system may never see its tap.");
    }
    // The raw stored text, read past HotkeySettings::loadTrigger, which may answer with a
    // different trigger while no combination is recorded.
    std::optional<std::string> storedType() const { return app.preferences.string(HotkeySettings::typeKey); }

    // As the user picks from the open list: the entry is chosen even when it is the current one.
    void choose(const QString& entry) {
        const int row = picker()->findText(entry);
        // findText gives -1 for an entry that is not in the list. The ASSERT then leaves only this
        // helper, not the calling test.
        ASSERT_GE(row, 0) << entry.toStdString();
        picker()->showPopup();
        QAbstractItemView* list = picker()->view();
        // The key press below is meant for the open list, so it waits until the list is up; the
        // wait after it makes sure that the list has closed again.
        ASSERT_TRUE(QtEventLoop::runUntil([list] { return list->isVisible(); }));
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_TRUE(QtEventLoop::runUntil([list] { return !list->isVisible(); }));
        // The offscreen platform leaves the closed list active; a desktop gives the window back.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
    }
};

// An entry of the list with what it has to lead to: the live trigger, the stored type, and whether
// the recorder and the Fn note are showing.
struct ChoiceCase {
    const char* entry;
    HotkeyTrigger trigger;
    const char* stored;
    bool recorder;
    bool fnNote;
};

TEST_F(SettingsHotkeyTest, EachChoiceIsStoredAnnouncedAndShown) {
    EXPECT_EQ(picker()->currentText(), "Tap Alt");
    EXPECT_EQ(recorder(), nullptr);
    EXPECT_FALSE(fnNoteShown());

    const ChoiceCase choices[] = {
        {"Double-tap Alt", HotkeyTrigger::doubleAltTap(), "doubleOption", false, false},
        {"Tap Fn", HotkeyTrigger::fnTap(), "fn", false, true},
        {"Custom shortcut", HotkeyTrigger::customCombo(0, std::nullopt), "combo", true, false},
        {"Tap Alt", HotkeyTrigger::altTap(), "option", false, false},
        {"Tap Alt", HotkeyTrigger::altTap(), "option", false, false},
    };
    int posts = 0;
    HotkeyTrigger previous = hotkey.trigger();
    for (const ChoiceCase& choice : choices) {
        choose(QString::fromUtf8(choice.entry));
        EXPECT_EQ(hotkey.trigger(), choice.trigger) << choice.entry;
        EXPECT_EQ(storedType(), choice.stored) << choice.entry;
        if (choice.trigger != previous) ++posts;
        previous = choice.trigger;
        EXPECT_EQ(hotkeyPosts, posts) << choice.entry << ": a change is announced, the same choice again is not";
        EXPECT_EQ(picker()->currentText(), choice.entry);
        EXPECT_EQ(recorder() != nullptr, choice.recorder) << choice.entry;
        EXPECT_EQ(fnNoteShown(), choice.fnNote) << choice.entry;
    }
}

TEST_F(SettingsHotkeyTest, CustomShortcutWaitsEmptyForARecording) {
    choose("Custom shortcut");
    ASSERT_NE(recorder(), nullptr);
    EXPECT_EQ(recorder()->findChild<QLabel*>("combination")->text(), "Not set");
    EXPECT_EQ(HotkeySettings::loadTrigger(app.preferences), HotkeyTrigger::altTap())
        << "until a combination is recorded, the detector stays on Alt taps";

    QTest::mouseClick(recorder()->findChild<QPushButton*>("recordButton"), Qt::LeftButton);
    auto* capture = recorder()->findChild<QWidget*>("captureView");
    ASSERT_TRUE(QtEventLoop::runUntil([capture] { return QApplication::focusWidget() == capture; }));
    QTest::keyClick(capture, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);

    const HotkeyTrigger recorded = HotkeyTrigger::customCombo(EventFlag::control | EventFlag::alt, KEY_K);
    EXPECT_EQ(hotkey.trigger(), recorded);
    EXPECT_EQ(HotkeySettings::loadTrigger(app.preferences), recorded);
    EXPECT_EQ(hotkeyPosts, 2);
    EXPECT_EQ(recorder()->findChild<QLabel*>("combination")->text(), "Ctrl+Alt+K");

    // A is a key like the others: what the window shows is what the program acts on.
    QTest::mouseClick(recorder()->findChild<QPushButton*>("recordButton"), Qt::LeftButton);
    ASSERT_TRUE(QtEventLoop::runUntil([capture] { return QApplication::focusWidget() == capture; }));
    QTest::keyClick(capture, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    const HotkeyTrigger onA = HotkeyTrigger::customCombo(EventFlag::control | EventFlag::shift, KEY_A);
    EXPECT_EQ(HotkeySettings::loadTrigger(app.preferences), onA);
    EXPECT_EQ(HotkeySettings::effective(hotkey.trigger()), onA);
    EXPECT_EQ(recorder()->findChild<QLabel*>("combination")->text(), "Ctrl+Shift+A");
}

TEST_F(SettingsHotkeyTest, CustomShortcutOverACombinationChangesNothing) {
    hotkey.setTrigger(HotkeyTrigger::customCombo(EventFlag::shift | EventFlag::super, KEY_A));
    const int posts = hotkeyPosts;
    choose("Custom shortcut");
    EXPECT_EQ(hotkey.trigger(), HotkeyTrigger::customCombo(EventFlag::shift | EventFlag::super, KEY_A));
    EXPECT_EQ(app.preferences.integer(HotkeySettings::keyCodeKey), KEY_A);
    EXPECT_EQ(hotkeyPosts, posts);
}

TEST_F(SettingsHotkeyTest, FollowsChangesMadeElsewhere) {
    hotkey.setTrigger(HotkeyTrigger::fnTap());
    EXPECT_EQ(picker()->currentText(), "Tap Fn");
    EXPECT_TRUE(fnNoteShown());

    const HotkeyTrigger first = HotkeyTrigger::customCombo(EventFlag::alt, KEY_Q);
    hotkey.setTrigger(first);
    EXPECT_EQ(picker()->currentText(), "Custom shortcut");
    EXPECT_FALSE(fnNoteShown());
    ASSERT_NE(recorder(), nullptr);
    const ShortcutRecorderField* shown = recorder();
    EXPECT_EQ(shown->findChild<QLabel*>("combination")->text(), "Alt+Q");

    hotkey.setTrigger(HotkeyTrigger::customCombo(EventFlag::control, KEY_K));
    EXPECT_EQ(recorder(), shown) << "the same recorder shows the new combination";
    EXPECT_EQ(shown->findChild<QLabel*>("combination")->text(), "Ctrl+K");

    hotkey.setTrigger(HotkeyTrigger::doubleAltTap());
    EXPECT_EQ(picker()->currentText(), "Double-tap Alt");
    EXPECT_EQ(recorder(), nullptr);
    EXPECT_EQ(hotkeyPosts, 4) << "showing a change changes nothing back";
}

struct CollisionCase {
    const char* option;
    HotkeyTrigger trigger;
    bool collides;
};

// The keyboard's own layout switch goes to the system, so a hotkey that is the same chord
// never fires: the section says so.
TEST_F(SettingsHotkeyTest, AHotkeyThatIsTheKeyboardsLayoutSwitchIsPointedOut) {
    const CollisionCase cases[] = {
        {"grp:win_space_toggle", HotkeyTrigger::customCombo(EventFlag::super, KeyCode::space), true},
        {"grp:win_space_toggle", HotkeyTrigger::customCombo(EventFlag::control, KeyCode::space), false},
        {"grp:alt_shift_toggle", HotkeyTrigger::altTap(), false},
        {"grp:lalt_toggle", HotkeyTrigger::altTap(), true},
        {"grp:lalt_toggle", HotkeyTrigger::doubleAltTap(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        app.desktop.setKeyboardOptions({c.option});
        hotkey.setTrigger(HotkeyTrigger::fnTap());
        hotkey.setTrigger(c.trigger);
        EXPECT_EQ(find<QLabel>("layoutSwitchNote")->isVisibleTo(window.get()), c.collides);
    }
}

}  // namespace
}  // namespace tessora::test
