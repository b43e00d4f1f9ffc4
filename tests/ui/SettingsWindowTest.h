/*
 * Supplies the fixture for the settings window tests: real managers and settings objects over a
 * simulated desktop, simulated keyboard access and a fake autostart. A test adjusts these, calls
 * open() and inspects the result through find(), shows() and shownTexts(). Changes that depend on
 * polling or on posted events show up only after checkPermission() or settle(). Members are
 * declared so that whatever others refer to comes first and the window comes last.
 */
#pragma once

#include "ui/SettingsWindow.h"

#include "data/AutoSwitchSettings.h"
#include "data/ExclusionSettings.h"
#include "pipeline/HotkeySettings.h"
#include "platform/AutostartService.h"
#include "platform/sim/SimKeyboardAccess.h"
#include "support/CaptureLogSink.h"
#include "testing/SimulatedTessora.h"
#include "tests/ui/OffscreenApplication.h"
#include "ui/KeyboardAccessManager.h"
#include "ui/LaunchAtLoginManager.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tessora::test {

// Keeps the login entry as a plain flag that tests can read. Both changes succeed and leave the
// string argument untouched.
class FakeAutostart : public AutostartService {
public:
    bool isEnabled() const override { return enabled; }
    bool enable(std::string&) override { return change(true); }
    bool disable(std::string&) override { return change(false); }

    bool enabled = false;

private:
    bool change(bool to) {
        enabled = to;
        return true;
    }
};

// The settings window over the simulated program's stores and settings, open and active as
// the user sees it.
class SettingsWindowTest : public ::testing::Test {
protected:
    SettingsWindowTest() {
        // The permission manager starts the monitor itself.
        app.core.stop();
        // The observer captures the fixture, which is fine because hotkey is a member and goes
        // with it.
        hotkey.addTriggerObserver([this](const HotkeyTrigger&) { ++hotkeyPosts; });
    }

    void open() { open(app.desktop.workspace()); }
    void open(const Workspace& workspace) { open(workspace, launchAtLogin); }
    void open(const Workspace& workspace, LaunchAtLoginManager& startAtLogin) {
        // The new window is complete before the assignment destroys the old one, so on a second
        // open() both observe the models for a moment.
        window = std::make_unique<SettingsWindow>(SettingsWindow::Models{
            .permission = permission,
            .access = access,
            .launchAtLogin = startAtLogin,
            .autoSwitch = autoSwitch,
            .hotkey = hotkey,
            .autoreplace = app.core.autoreplace(),
            .exclusions = exclusions,
            .dictionary = app.core.learned(),
            .workspace = workspace,
            .systemSettings = app.desktop.settings(),
            .alertSound = app.alertSound,
            .showDictionary = [this] { ++dictionaryOpenings; },
            .version = QStringLiteral("1.4.2"),
            .backend = backend,
            .layoutCount = layoutCount,
            .passwordFieldsUnseen = passwordFieldsUnseen,
            .someApplicationsHideTheirFields = someApplicationsHideTheirFields,
            .askApplicationsToDescribeFields = [this] { ++accessibilityRequests; },
        });
        window->show();
        window->activateWindow();
        // Focus and key handling need an active window. A failure here ends open() only, not the
        // test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Searches all descendants, hidden ones included, and gives null if none has both this type
    // and this name. A window must be open.
    template <class Widget = QWidget>
    Widget* find(const char* name) const {
        return window->findChild<Widget*>(name);
    }

    // A page that was never created and one that is hidden both count as not shown.
    template <class Page>
    bool shows() const {
        const Page* page = window->findChild<Page*>();
        return page && page->isVisible();
    }

    // What the user can read in the window now.
    QStringList shownTexts() const {
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible()) texts << label->text();
        }
        return texts;
    }

    // Widgets a change added show, and those it replaced leave, once the event that made the
    // change is done.
    static void settle() {
        // processEvents() leaves deleteLater() objects alone, so their deletion is sent
        // separately, after the events that may have requested it.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The keyboard access as the access manager's next check finds it.
    void checkPermission(bool granted) {
        // The answer must be in place before the clock moves, because the check that reads it runs
        // when one poll interval has passed.
        access.setAccess(granted);
        app.desktop.time().advance(KeyboardAccessManager::pollInterval);
        settle();
    }

    ScopedLogCapture log;
    SimulatedTessora app;
    SimKeyboardAccess access;
    // Members are built in declaration order, so access and app have to stay above the managers
    // that take them.
    KeyboardAccessManager permission{{access, app.core, app.desktop.time()}};
    FakeAutostart autostart;
    LaunchAtLoginManager launchAtLogin{{app.preferences, autostart, "/usr/bin/tessora", true}};
    AutoSwitchSettings autoSwitch{app.preferences};
    HotkeySettings hotkey{app.preferences};
    ExclusionSettings exclusions{app.preferences};
    bool passwordFieldsUnseen = false;
    bool someApplicationsHideTheirFields = false;
    int accessibilityRequests = 0;
    QString backend;
    // Two layouts give the window something to switch between; with 1 it warns instead of
    // reporting access.
    int layoutCount = 2;
    int hotkeyPosts = 0;
    int dictionaryOpenings = 0;
    // Last, so it is destroyed first, while the models it observes still exist.
    std::unique_ptr<SettingsWindow> window;
};

}  // namespace tessora::test
