/*
 * Drives a real settings window from the outside: each test prepares the fixture's models and
 * flags, calls open(), then reads labels, looks up child widgets and clicks them. Flags such as
 * layoutCount or passwordFieldsUnseen are handed over in open(), so a test sets them first and
 * opens again to see another value, while changes in permission and in the models reach a window
 * that is already open. The window observes models it does not own, so it has to be gone before
 * they are.
 */
#include "tests/ui/SettingsWindowTest.h"

#include "data/AutoreplaceStore.h"
#include "data/PreferenceKeys.h"
#include "judgement/LearnedDictionary.h"
#include "ui/BrandHeaderView.h"
#include "ui/PermissionView.h"
#include "ui/SettingsForm.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

#include <functional>

namespace tessora::test {
namespace {

TEST_F(SettingsWindowTest, IsAFixedSizeWindowOfItsOwn) {
    // Declared on the stack as the parent, so its destructor deletes the window made with a bare
    // new, and does so before the fixture's models go.
    QWidget owner;
    // The models are given by position here: the two empty braces at the end stand for
    // showDictionary and version, and the fields after them are left out.
    auto* settings = new SettingsWindow(
        {permission, access, launchAtLogin, autoSwitch, hotkey, app.core.autoreplace(), exclusions, app.core.learned(),
         app.desktop.workspace(), app.desktop.settings(), app.alertSound, {}, {}},
        &owner);
    // A QWidget with a parent is normally embedded in it, so this fails if the window flag is
    // lost.
    EXPECT_TRUE(settings->isWindow());
    EXPECT_EQ(settings->windowTitle(), "Tessora Settings");
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(settings->minimumSize(), QSize(450, 620));
    EXPECT_EQ(settings->maximumSize(), QSize(450, 620));
}

TEST_F(SettingsWindowTest, ShowsOnlyThePermissionViewWhileTheKeyboardIsOutOfReach) {
    // Runs before open(), so the window is built with access already refused; the later checks
    // change the same window while it is open.
    checkPermission(false);
    open();
    EXPECT_TRUE(shows<PermissionView>());
    EXPECT_FALSE(shows<SettingsForm>());
    EXPECT_FALSE(shows<BrandHeaderView>());
    EXPECT_FALSE(shownTexts().contains("Keyboard Access Granted"));

    checkPermission(true);
    EXPECT_FALSE(shows<PermissionView>());
    EXPECT_TRUE(shows<SettingsForm>());
    EXPECT_TRUE(shows<BrandHeaderView>());
    EXPECT_TRUE(shownTexts().contains("Keyboard Access Granted"));

    checkPermission(false);
    EXPECT_TRUE(shows<PermissionView>());
    EXPECT_FALSE(shows<SettingsForm>());
}

TEST_F(SettingsWindowTest, SaysSoWhenPasswordFieldsCannotBeToldApart) {
    // Counts the labels that contain the words, so a warning shown twice fails as well as a
    // missing one. It reads whichever window is open when called.
    const auto warns = [&] { return shownTexts().filter(QStringLiteral("password fields")).size() == 1; };
    open();
    EXPECT_FALSE(warns()) << shownTexts().join('|').toStdString();
    passwordFieldsUnseen = true;
    open();
    EXPECT_TRUE(warns()) << shownTexts().join('|').toStdString();
}

// With one layout the access is granted and nothing ever happens: the window must say why,
// and how to add one, instead of a green light.
TEST_F(SettingsWindowTest, WithOneLayoutSaysThereIsNothingToSwitchToAndHowToAddOne) {
    layoutCount = 1;
    unsetenv("XDG_CURRENT_DESKTOP");  // a desktop the window knows nothing of
    open();
    const auto texts = shownTexts().join('|');
    // On the list, contains() matches a label's whole text; on the joined string below it also
    // finds words inside a longer label.
    EXPECT_FALSE(shownTexts().contains("Keyboard Access Granted")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("Only one keyboard layout is set up")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("setxkbmap -layout us,ru")) << texts.toStdString();
}

TEST_F(SettingsWindowTest, SaysWhichPartOfTessoraWatchesTheKeys) {
    backend = QStringLiteral("Tessora watches the X keyboard itself: no Fcitx 5 with Tessora's addon runs.");
    open();
    EXPECT_TRUE(shownTexts().contains(backend)) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().contains("Keyboard Access Granted"));
}

// The desktop's accessibility is the user's setting: the window offers it, and only a click
// turns it on.
TEST_F(SettingsWindowTest, OffersToTurnOnAccessibilityWhereSomeApplicationsHideTheirPasswordFields) {
    open();
    // find() also returns hidden children, so null means the button was not created, not merely
    // that it is out of sight.
    EXPECT_EQ(find<QPushButton>("turnOnAccessibility"), nullptr);
    someApplicationsHideTheirFields = true;
    open();
    auto* button = find<QPushButton>("turnOnAccessibility");
    ASSERT_NE(button, nullptr);
    // Read before the click, to show that opening the window asks for nothing by itself.
    EXPECT_EQ(accessibilityRequests, 0);
    EXPECT_TRUE(shownTexts().join('|').contains("accessibility is on")) << shownTexts().join('|').toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_EQ(accessibilityRequests, 1);
    // The pointer is used after settle() has run deferred deletions, so this needs the window to
    // hide the button, not delete it.
    EXPECT_FALSE(button->isVisible());
}

TEST_F(SettingsWindowTest, ARepeatedAnswerLeavesWhatTheUserTypedAlone) {
    open();
    // A QPointer turns null when its form is deleted, so a new form that happens to get the old
    // address cannot pass for the same one below.
    QPointer<SettingsForm> form = window->findChild<SettingsForm*>();
    ASSERT_TRUE(form);
    find<QLineEdit>("newTrigger")->setText("brb");
    // Access is already granted when the window opens, so both checks bring the answer it has.
    // Rebuilding the form on either would lose the typed "brb".
    checkPermission(true);
    checkPermission(true);
    EXPECT_EQ(window->findChildren<SettingsForm*>().size(), 1);
    EXPECT_EQ(window->findChild<SettingsForm*>(), form.data());
    EXPECT_EQ(find<QLineEdit>("newTrigger")->text(), "brb");
}

TEST_F(SettingsWindowTest, ACopyThatCannotStartAtLoginShowsTheSwitchOffAndWhy) {
    // Differs from the fixture's manager in its path and in the final false, while the stored
    // switch stays on: the box must follow what is possible, not what is stored. It is local to
    // the test, whereas the window is a fixture member that would outlive it.
    LaunchAtLoginManager buildTree{{app.preferences, autostart, "/home/user/tessora/build/app/tessora", false}};
    ASSERT_TRUE(buildTree.isEnabled()) << "the stored switch is on";
    open(app.desktop.workspace(), buildTree);
    auto* launch = find<QCheckBox>("launchAtLogin");
    EXPECT_FALSE(launch->isChecked());
    EXPECT_FALSE(launch->isEnabled());
    bool explained = false;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        explained = explained || label->text().contains("installed copy");
    }
    EXPECT_TRUE(explained);
    window.reset();  // before the switch it observes
}

TEST_F(SettingsWindowTest, WindowsComeAndGoWhileTheModelsStay) {
    // Granted builds the settings form and refused builds the permission view, so both pages are
    // created and destroyed before the models change.
    for (bool granted : {true, false}) {
        checkPermission(granted);
        open();
        window.reset();
    }
    // Each of these tells its observers; none may be a closed window's.
    checkPermission(true);
    autoSwitch.setEnabled(false);
    launchAtLogin.setEnabled(false);
    hotkey.setTrigger(HotkeyTrigger::customCombo(0, std::nullopt));
    app.core.autoreplace().add("brb", "be right back", false);
    exclusions.add("org.example.Editor");
    app.core.learned().learn("hello", "en");
    settle();
    // There is no value to compare: a leftover observer would touch a destroyed window, so getting
    // here without a crash is the result.
    SUCCEED() << "no observer of a closed window was called";
}

// One checkbox with both of its sides: name is the box's object name, preference the key it is
// stored under, and isOn and set go to the model directly, bypassing the window.
struct SwitchCase {
    const char* name;
    std::string_view preference;
    std::function<bool()> isOn;
    std::function<void(bool)> set;
};

TEST_F(SettingsWindowTest, EachSwitchFollowsItsSettingAndChangesIt) {
    // For launchAtLogin, isOn also asks the fake autostart, so the stored switch and the login
    // entry must agree before it counts as on.
    const SwitchCase switches[] = {
        {"autoSwitch", PreferenceKey::autoSwitchEnabled, [this] { return autoSwitch.isEnabled(); },
         [this](bool on) { autoSwitch.setEnabled(on); }},
        {"launchAtLogin", PreferenceKey::launchAtLogin,
         [this] { return launchAtLogin.isEnabled() && autostart.enabled; },
         [this](bool on) { launchAtLogin.setEnabled(on); }},
    };
    open();
    // Goes through both directions: a click turns the model off, set(true) and set(false) move the
    // box from the model's side, and since that leaves it off, the last click turns everything on
    // again.
    for (const SwitchCase& toggle : switches) {
        auto* box = find<QCheckBox>(toggle.name);
        ASSERT_NE(box, nullptr) << toggle.name;
        EXPECT_TRUE(box->isChecked()) << toggle.name << " starts on";

        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(toggle.isOn()) << toggle.name;
        EXPECT_EQ(app.preferences.boolValue(toggle.preference), false) << toggle.name;

        toggle.set(true);
        EXPECT_TRUE(box->isChecked()) << toggle.name;
        toggle.set(false);
        EXPECT_FALSE(box->isChecked()) << toggle.name;

        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(toggle.isOn()) << toggle.name;
        EXPECT_EQ(app.preferences.boolValue(toggle.preference), true) << toggle.name;
    }
}

TEST_F(SettingsWindowTest, TheDictionaryRowExplainsUntilThereAreWordsThenCountsThem) {
    open();
    auto* summary = find<QLabel>("dictionarySummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text(),
              "Words you convert manually are remembered as valid; words whose auto-switch you take back are pinned "
              "so they are never rewritten.");

    // Words of both languages go into one count and the pinned word into the other, hence 2 and 1.
    // The label found earlier is read again each time, so it must be updated in place.
    ASSERT_TRUE(app.core.learned().learn("hello", "en"));
    ASSERT_TRUE(app.core.learned().learn("привет", "ru"));
    ASSERT_TRUE(app.core.learned().setState("ghbdtn", DictionaryWordState::neverTouch, "en"));
    EXPECT_EQ(summary->text(), "2 learned, 1 never touched.");

    app.core.learned().remove("hello", "en");
    app.core.learned().remove("привет", "ru");
    // One pinned word is enough to keep the counts; the explanation returns only when both are
    // zero.
    EXPECT_EQ(summary->text(), "0 learned, 1 never touched.");
    app.core.learned().remove("ghbdtn", "en");
    EXPECT_TRUE(summary->text().startsWith("Words you convert manually"));
}

TEST_F(SettingsWindowTest, OpenShowsTheDictionary) {
    open();
    auto* openButton = find<QPushButton>("openDictionary");
    ASSERT_NE(openButton, nullptr);
    EXPECT_EQ(openButton->text(), "Open…");
    QTest::mouseClick(openButton, Qt::LeftButton);
    // The click ends in the showDictionary callback, which only counts here.
    EXPECT_EQ(dictionaryOpenings, 1);
}

TEST_F(SettingsWindowTest, TheContactLinkStartsAMessage) {
    QTextBrowser mailer;  // stands in for the user's mail program
    // Qt calls the named slot with the URL, so the browser's source() afterwards holds the link
    // that was opened. The handler is global to the process and is removed while mailer still
    // exists.
    QDesktopServices::setUrlHandler("mailto", &mailer, "setSource");
    open();
    auto* contact = find<QLabel>("contact");
    ASSERT_NE(contact, nullptr);
    QTest::mouseClick(contact, Qt::LeftButton, {}, contact->contentsRect().center());
    QDesktopServices::unsetUrlHandler("mailto");
    EXPECT_EQ(mailer.source(), QUrl("mailto:hello@tessora.app"));
}

TEST_F(SettingsWindowTest, TheSectionsFollowOneAnotherDownTheForm) {
    open();
    auto* form = window->findChild<SettingsForm*>();
    // Below any valid position, so a first title at y = 0 still passes.
    int previous = -1;
    for (const char* title : {"How it works:", "htgf", "Automatic", "Switch Layout Automatically", "General",
                              "Launch at Login", "Shortcut", "Trigger", "Autoreplace", "Exclusions", "Ignored Apps",
                              "Dictionary", "About", "Developer", "Contact"}) {
        const QLabel* label = nullptr;
        for (const QLabel* candidate : form->findChildren<QLabel*>()) {
            // Takes the first label with this text and ignores later ones that repeat it.
            if (candidate->text() == QString::fromUtf8(title) && !label) label = candidate;
        }
        ASSERT_NE(label, nullptr) << title;
        EXPECT_TRUE(label->isVisible()) << title;
        // Labels may sit in nested widgets, so their positions are compared only after mapping to
        // the form. The comparison is strict: two titles on one row fail.
        const int top = label->mapTo(form, QPoint(0, 0)).y();
        EXPECT_GT(top, previous) << title;
        previous = top;
    }
}

}  // namespace
}  // namespace tessora::test
