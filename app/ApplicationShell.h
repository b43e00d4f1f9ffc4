#pragma once

#include "app/KeepWarm.h"
#include "app/LogindWakeWatcher.h"
#include "app/SandboxMigration.h"
#include "app/TessoraUpdater.h"
#include "app/TrayIcon.h"
#include "judgement/BackgroundWarmUp.h"
#include "support/Observation.h"
#include "support/ScheduledTask.h"
#include "ui/KeyboardAccessManager.h"
#include "ui/LaunchAtLoginManager.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace tessora {

class AddonLink;
class AlertSound;
class DictionaryWindowController;
class AutostartService;
class MainQueue;
class PreferencesStore;
class SettingsWindow;
class TessoraCore;
class SystemSettings;
class KeyboardAccessService;
class Workspace;

// The application: launches the parts in their order, keeps the tray icon in step with
// the permission, the pause and secure input, and answers the tray menu, the wake from
// sleep and the activation of applications. Main thread only.
class ApplicationShell : public QObject {
    Q_OBJECT
public:
    struct Environment {
        PreferencesStore& preferences;
        KeyboardAccessService& access;
        MainQueue& queue;
        Workspace& workspace;
        // The desktop's own settings: its layout switch, which the hotkey must not be.
        const SystemSettings& systemSettings;
        AlertSound& alertSound;
        AutostartService& autostart;
        UpdateAlerts& updateAlerts;
        std::filesystem::path executable;
        // The tree the program runs from, which starts at login and updates itself; none
        // for a build tree.
        std::optional<SelfContainedInstall> install;
        // Private to the user: downloaded releases are checked and unpacked here.
        std::filesystem::path updateFolder;
        // Starts the program at that path once this process has ended.
        std::function<void(const std::filesystem::path&)> startAfterExit;
        SandboxMigration::Places migrationPlaces;
        // Makes the core over the preferences as they stand once migrated and defaulted.
        std::function<TessoraCore&()> createCore;
        // The input method addon the program is the face of; none when it watches the keys
        // itself.
        AddonLink* addon = nullptr;
        QString version;
        // Which part of Tessora watches the keys: a few words and why; empty: not told.
        QString backendSummary{};
        QString backendExplanation{};
        // True when password fields in applications cannot be told apart (no accessibility
        // bus); empty: they can.
        std::function<bool()> passwordFieldsUnseen{};
        // True while Qt applications and web pages hide which fields take passwords (the
        // desktop's accessibility is off); and what turns it on when the user asks.
        std::function<bool()> someApplicationsHideTheirFields{};
        std::function<void()> askApplicationsToDescribeFields{};
    };

    explicit ApplicationShell(Environment environment);
    ~ApplicationShell() override;

    void launch();

    // The tray menu's actions.
    void togglePause();
    void openSettings();
    void checkForUpdates();
    void quitApp();

    // The machine woke from sleep.
    void systemDidWake();

    TrayIcon& trayIcon() { return trayIcon_.value(); }
    KeyboardAccessManager& permissionManager() { return *permission_; }
    SettingsWindow* settingsWindow() const { return settingsWindow_.get(); }
    DictionaryWindowController& dictionaryWindow();

signals:
    // The judgement finished loading in the background.
    void warmedUp(double seconds);

private:
    void migrateSandbox();
    void startKeepWarm();
    void registerDefaults();
    void createEventMonitor();
    void createTrayIcon();
    void buildMenu();
    void updateTrayIcon();
    void startUpdater();
    void applyLaunchAtLogin();
    void subscribeToPermission();
    void startSecureInputMonitor();
    void warmUpInBackground();
    void observeWake();
    void observeActivation();
    void followTheAddon();
    void settleLater();
    void watchLayout();
    void showLayout();

    void relaunch(const std::filesystem::path& program);

    int layoutCount() const;
    bool isPaused() const;
    bool isActive() const;
    LaunchAtLoginManager& launchAtLogin();

    Environment env_;
    TessoraCore* core_ = nullptr;
    std::optional<KeepWarm> keepWarm_;
    std::optional<TrayIcon> trayIcon_;
    std::unique_ptr<KeyboardAccessManager> permission_;
    std::optional<LaunchAtLoginManager> launchAtLogin_;
    std::unique_ptr<DictionaryWindowController> dictionaryWindow_;
    std::unique_ptr<SettingsWindow> settingsWindow_;
    std::optional<BackgroundWarmUp> warmUp_;
    std::unique_ptr<LogindWakeWatcher> wakeWatcher_;
    std::unique_ptr<TessoraUpdater> updater_;
    ScheduledTask layoutWatch_;
    Observation permissionObservation_;
    Observation secureInputObservation_;
};

}  // namespace tessora
