/*
 * Runs the whole application shell over a simulated desktop and checks what the user would notice:
 * tray icon, menu, settings window and the key monitor behind them. A test sets up access,
 * preferences or autostart first, then calls launch, which makes the shell, and then acts through
 * menu items or simulated keys. Polls and delays follow the desktop's simulated clock and move
 * only when a test advances it. The log capture shows steps that leave no other trace.
 */
#include "app/ApplicationShell.h"

#include "capture/SecureInputMonitor.h"
#include "data/PreferenceKeys.h"
#include "platform/KeyCodes.h"
#include "support/CaptureLogSink.h"
#include "tests/qtloop/QtEventLoop.h"
#include "tests/ui/OffscreenApplication.h"
#include "tests/ui/SimulatedShell.h"
#include "ui/PermissionView.h"
#include "ui/SettingsWindow.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace tessora {
namespace {

namespace QtEventLoop = test::QtEventLoop;

// The application launched over the simulated desktop; the event monitor is left to it.
class ApplicationShellTest : public ::testing::Test, protected test::SimulatedShell {
protected:
    // Advances the simulated clock, so a wait of seconds takes no real time.
    void wait(double seconds) { app.desktop.time().advance(seconds); }
    bool monitorRuns() { return app.core.isWatching(); }
    bool paused() const { return app.preferences.boolValue(PreferenceKey::tessoraPaused); }

    // Separators appear as a dash, so one comparison covers the order and the grouping of the
    // menu.
    std::vector<QString> menuTitles() {
        std::vector<QString> titles;
        for (const QAction* item : shell->trayIcon().menu().actions()) {
            titles.push_back(item->isSeparator() ? QStringLiteral("—") : item->text());
        }
        return titles;
    }
    // Visibility is asked relative to the window, so the answer concerns the view's own state and
    // not whether the window is on screen. Without a window or a view it is false.
    bool showsPermissionView() {
        const auto* window = shell->settingsWindow();
        const auto* view = window ? window->findChild<PermissionView*>() : nullptr;
        return view && view->isVisibleTo(window);
    }

    // A member, so it is already capturing when a test body calls launch, and it is gone before
    // the SimulatedShell base is destroyed.
    ScopedLogCapture log;
};

TEST_F(ApplicationShellTest, TheLaunchRunsItsStepsInOrder) {
    launch();
    std::vector<std::string> steps;
    for (const auto& message : log.sink().messages()) {
        // The prefix is 13 characters long, counting its final space; what remains is the name of
        // the step.
        if (message.starts_with("launch step: ")) steps.push_back(message.substr(13));
    }
    // The comparison is exact, so a step that is added, renamed or moved in the launch has to be
    // changed here too.
    const std::vector<std::string> expected{"sandbox migration",       "default preferences",  "event monitor",
                                            "keep-warm",               "tray icon",            "menu",
                                            "tray icon state",         "layout indicator",     "updater",
                                            "launch at login",         "permission subscription",
                                            "secure input monitor",    "background warm-up",   "wake from sleep",
                                            "application activation",  "input method addon",   "permission settling"};
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(app.preferences.boolValue(PreferenceKey::sandboxMigrationDone));
}

TEST_F(ApplicationShellTest, AnInstalledCopySetsItselfToStartAtLoginAsItLaunches) {
    launch(SelfContainedInstall("/usr"));
    EXPECT_TRUE(autostart.enabled);
    // Setting up the start at login happens quietly, without opening a window.
    EXPECT_EQ(shell->settingsWindow(), nullptr);
}

TEST_F(ApplicationShellTest, AnInstalledCopyTheUserKeepsFromLoginDoesNotStartAtLogin) {
    app.preferences.setBool(PreferenceKey::launchAtLogin, false);
    // Begins as enabled, so the final false proves that the launch switched it off and did not
    // merely leave it alone.
    autostart.enabled = true;
    launch(SelfContainedInstall("/usr"));
    EXPECT_FALSE(autostart.enabled);
}

TEST_F(ApplicationShellTest, WithThePermissionTheMenuIsCompleteAndTheMonitorRuns) {
    launch();
    const std::vector<QString> expected{"Pause Tessora", "—", "Settings", "Check for Updates…", "—", "Quit Tessora"};
    EXPECT_EQ(menuTitles(), expected);
    EXPECT_TRUE(shell->trayIcon().pauseItem()->isEnabled());
    EXPECT_EQ(shell->trayIcon().iconName(), "TrayActive");
    EXPECT_TRUE(monitorRuns());

    // Goes beyond the three seconds of settling, after which a missing permission would have been
    // asked for.
    wait(5);
    EXPECT_EQ(access.requests(), 0) << "the settling found the permission at once";
    EXPECT_EQ(shell->settingsWindow(), nullptr);
}

TEST_F(ApplicationShellTest, TheMenuSaysFirstWhichPartOfTessoraWatchesTheKeysAndWhy) {
    // With a summary the menu gains a first line and a separator, which moves every other item
    // down by two.
    backendSummary = QStringLiteral("Watching the X keyboard");
    backendExplanation = QStringLiteral("Tessora watches the X keyboard itself: no Fcitx 5 with Tessora's addon runs.");
    launch();
    const std::vector<QString> expected{"Watching the X keyboard", "—", "Pause Tessora", "—", "Settings",
                                        "Check for Updates…", "—", "Quit Tessora"};
    EXPECT_EQ(menuTitles(), expected);
    const QAction* first = shell->trayIcon().menu().actions().first();
    EXPECT_FALSE(first->isEnabled()) << "a statement, not an action";
    EXPECT_EQ(first->toolTip(), backendExplanation);

    shell->openSettings();
    ASSERT_NE(shell->settingsWindow(), nullptr);
    bool shown = false;
    // Looks through all the labels of the window, so the test does not depend on where the text is
    // placed.
    for (const QLabel* label : shell->settingsWindow()->findChildren<QLabel*>()) shown |= label->text() == backendExplanation;
    EXPECT_TRUE(shown) << "the settings say it too";
}

TEST_F(ApplicationShellTest, TheIconShowsTheLayoutTheUserSwitchedTo) {
    launch();
    EXPECT_EQ(shell->trayIcon().layoutName(), "US");
    // Alt and Shift are pressed together and released in reverse order, which is the shortcut that
    // moves the simulated desktop from US to RU.
    app.desktop.pressModifier(KeyCode::leftAlt);
    app.desktop.pressModifier(KeyCode::leftShift);
    app.desktop.releaseModifier(KeyCode::leftShift);
    app.desktop.releaseModifier(KeyCode::leftAlt);
    wait(1);
    EXPECT_EQ(shell->trayIcon().layoutName(), "RU");
}

TEST_F(ApplicationShellTest, WithoutThePermissionItAsksAfterSettlingAndShowsThePermissionView) {
    access.setAccess(false);
    launch();
    EXPECT_EQ(shell->trayIcon().iconName(), "TrayInactive");
    EXPECT_FALSE(shell->trayIcon().pauseItem()->isEnabled());
    EXPECT_FALSE(monitorRuns());

    // 2.9 seconds fall just short of the three-second settling time, and 0.2 more make 3.1, just
    // past it. Exactly one request must fall between the two checks.
    wait(2.9);
    EXPECT_EQ(access.requests(), 0) << "still settling";
    wait(0.2);
    EXPECT_EQ(access.requests(), 1);
    EXPECT_TRUE(log.sink().contains("keyboard access still missing after settling — asking the user"));
    ASSERT_NE(shell->settingsWindow(), nullptr);
    EXPECT_TRUE(shell->settingsWindow()->isVisible());
    EXPECT_TRUE(showsPermissionView());
}

TEST_F(ApplicationShellTest, ThePermissionComingAndGoingTurnsTheIconWithinOnePoll) {
    access.setAccess(false);
    launch();
    // Nothing tells the shell about the change directly; it finds out at its next poll, within the
    // three seconds advanced here. The way back, when access is lost, is noticed likewise.
    access.setAccess(true);
    wait(3.0);
    EXPECT_EQ(shell->trayIcon().iconName(), "TrayActive");
    EXPECT_TRUE(shell->trayIcon().pauseItem()->isEnabled());
    EXPECT_TRUE(monitorRuns());

    access.setAccess(false);
    wait(3.0);
    EXPECT_EQ(shell->trayIcon().iconName(), "TrayInactive");
    EXPECT_FALSE(shell->trayIcon().pauseItem()->isEnabled());
    EXPECT_FALSE(monitorRuns());
}

TEST_F(ApplicationShellTest, PauseTogglesTheMenuAndIconAndSurvivesARestart) {
    launch();
    shell->trayIcon().pauseItem()->trigger();
    EXPECT_TRUE(paused());
    EXPECT_TRUE(app.core.isPaused());
    // Pausing and losing access both give the inactive icon, but only lost access stops the
    // monitor.
    EXPECT_TRUE(monitorRuns()) << "a paused monitor keeps its tap";
    EXPECT_EQ(shell->trayIcon().pauseItem()->text(), "Resume Tessora");
    EXPECT_EQ(shell->trayIcon().iconName(), "TrayInactive");
    EXPECT_TRUE(log.sink().contains("Tessora paused"));

    shell.reset();
    // The core outlives the shell and would still be paused. Clearing it here means that the pause
    // seen after the second launch can only have come from the preferences.
    app.core.setPaused(false);
    launch();
    EXPECT_TRUE(app.core.isPaused()) << "read back from the preferences";
    EXPECT_EQ(shell->trayIcon().pauseItem()->text(), "Resume Tessora");

    shell->togglePause();
    EXPECT_FALSE(paused());
    EXPECT_FALSE(app.core.isPaused());
    EXPECT_EQ(shell->trayIcon().pauseItem()->text(), "Pause Tessora");
    EXPECT_EQ(shell->trayIcon().iconName(), "TrayActive");
    EXPECT_TRUE(log.sink().contains("Tessora resumed"));
}

TEST_F(ApplicationShellTest, SecureInputMakesTheIconInactiveWithinOnePoll) {
    launch();
    app.desktop.secureInput().engage();
    // Advances by exactly one poll interval, the longest the icon may lag behind.
    wait(SecureInputMonitor::pollInterval);
    EXPECT_EQ(shell->trayIcon().iconName(), "TrayInactive");
    app.desktop.secureInput().release();
    wait(SecureInputMonitor::pollInterval);
    EXPECT_EQ(shell->trayIcon().iconName(), "TrayActive");
}

TEST_F(ApplicationShellTest, SettingsOpenOnceAndAreMadeAfreshAfterAClose) {
    launch();
    shell->openSettings();
    // A QPointer turns null when its widget is deleted, so it can be asked about the first window
    // later without touching freed memory.
    QPointer<QWidget> first = shell->settingsWindow();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), "Tessora Settings");
    EXPECT_EQ(first->size(), QSize(450, 620));
    EXPECT_TRUE(first->isVisible());
    // Access is granted here, so the permission view stays hidden.
    EXPECT_FALSE(showsPermissionView());

    shell->openSettings();
    EXPECT_EQ(shell->settingsWindow(), first.data()) << "the open window is brought forward";

    first->close();
    shell->openSettings();
    // Checked after the second opening, by which time the closed window must have been deleted and
    // not just hidden.
    EXPECT_TRUE(first.isNull()) << "the closed window is replaced";
    ASSERT_NE(shell->settingsWindow(), nullptr);
    EXPECT_TRUE(shell->settingsWindow()->isVisible());
}

TEST_F(ApplicationShellTest, WakingRearmsTheMonitorUnlessPaused) {
    launch();
    shell->systemDidWake();
    EXPECT_TRUE(log.sink().contains("woke from sleep — re-arming the event monitor"));
    EXPECT_TRUE(monitorRuns()) << "a fresh tap";

    shell->togglePause();
    // The launch and the first waking have logged as well; without clearing, the check that no
    // monitor is started would find their messages.
    log.sink().clear();
    shell->systemDidWake();
    EXPECT_TRUE(log.sink().contains("woke from sleep — re-arming the event monitor"));
    EXPECT_FALSE(log.sink().contains("Starting event monitor")) << "the paused tap is left alone";
    EXPECT_TRUE(monitorRuns());
}

// The full check against a feed is the updater's own test; here, that the menu reaches it.
TEST_F(ApplicationShellTest, CheckingForUpdatesFromABuildTreeExplainsWhyNot) {
    launch();
    EXPECT_TRUE(log.sink().contains("updater: dev/non-installed build — automatic updates off"));
    // Index 3 is the update item: pause, separator and settings come before it. This holds only
    // while no backend summary is set, since that would put two entries in front.
    shell->trayIcon().menu().actions().at(3)->trigger();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "This copy doesn't self-update");
}

TEST_F(ApplicationShellTest, QuittingStopsTheMonitor) {
    launch();
    // Quit is the last entry of the menu whether or not a summary is shown.
    shell->trayIcon().menu().actions().back()->trigger();
    EXPECT_FALSE(monitorRuns());
    EXPECT_TRUE(log.sink().contains("Stopping event monitor"));
}

TEST_F(ApplicationShellTest, TheJudgementWarmsUpInTheBackgroundAndWithoutATrayItRunsAnyway) {
    bool warmed = false;
    launch();
    // The signal can be connected only once launch has made the shell, so this relies on the
    // warm-up reporting later, through the event loop.
    QObject::connect(shell.get(), &ApplicationShell::warmedUp, [&](double) { warmed = true; });
    // Up to 30 real seconds, unlike wait: the warm-up is background work that the simulated clock
    // does not drive.
    EXPECT_TRUE(QtEventLoop::runUntil([&] { return warmed; }, 30));
    // There is no system tray here. The launch must still finish, with the lack of one logged a
    // single time.
    EXPECT_FALSE(shell->trayIcon().isInTray());
    EXPECT_EQ(log.sink().count("no system tray on this desktop: running without the tray icon"), 1u);
}

}  // namespace
}  // namespace tessora
