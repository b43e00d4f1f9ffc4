#include "app/AppDelegate.h"

#include "app/AddonLink.h"
#include "capture/SecureInputMonitor.h"
#include "core/TessoraCore.h"
#include "data/DefaultPreferences.h"
#include "data/PreferenceKeys.h"
#include "judgement/LanguageJudgement.h"
#include "layouts/SystemInputSourceProvider.h"
#include "platform/Workspace.h"
#include "support/Logger.h"
#include "support/PreferencesStore.h"
#include "ui/DictionaryWindowController.h"
#include "ui/SettingsWindow.h"
#include "update/UpdateSettings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace tessora {

AppDelegate::AppDelegate(Environment environment) : env_(std::move(environment)) {}

AppDelegate::~AppDelegate() {
    // The window was given references to the permission manager and the core's models, so it goes
    // before them.
    settingsWindow_.reset();
    // Without a core the launch never got as far as observing activations, so there is no observer
    // to take off.
    if (!core_) return;
    // The observer captured this, so it must not be called once the delegate is gone.
    env_.workspace.setActivationObserver({});
}

// Each step is logged as it begins, so that a log shows how far a start got.
void AppDelegate::launch() {
    using Step = void (AppDelegate::*)();
    static constexpr std::pair<const char*, Step> steps[] = {
        {"sandbox migration", &AppDelegate::migrateSandbox},
        {"default preferences", &AppDelegate::registerDefaults},
        {"event monitor", &AppDelegate::createEventMonitor},
        {"keep-warm", &AppDelegate::startKeepWarm},
        {"tray icon", &AppDelegate::createTrayIcon},
        {"menu", &AppDelegate::buildMenu},
        {"tray icon state", &AppDelegate::updateTrayIcon},
        {"layout indicator", &AppDelegate::watchLayout},
        {"updater", &AppDelegate::startUpdater},
        {"launch at login", &AppDelegate::applyLaunchAtLogin},
        {"permission subscription", &AppDelegate::subscribeToPermission},
        {"secure input monitor", &AppDelegate::startSecureInputMonitor},
        {"background warm-up", &AppDelegate::warmUpInBackground},
        {"wake from sleep", &AppDelegate::observeWake},
        {"application activation", &AppDelegate::observeActivation},
        {"input method addon", &AppDelegate::followTheAddon},
        {"permission settling", &AppDelegate::settleLater},
    };
    for (const auto& [name, step] : steps) {
        logger().debug("launch step: {}", name);
        (this->*step)();
    }
}

void AppDelegate::migrateSandbox() { SandboxMigration(env_.preferences, env_.migrationPlaces).run(); }

void AppDelegate::registerDefaults() { registerDefaultPreferences(env_.preferences); }

// The core's stores read the preferences as they are made, so it comes after the two
// steps above; the keep-warm pass then needs its spell checker and layouts.
void AppDelegate::createEventMonitor() {
    core_ = &env_.createCore();
    core_->setPaused(isPaused());
}

// Beside the input method addon the program judges no word: the addon keeps its own
// dictionaries warm, and brings back each application's layout itself.
void AppDelegate::startKeepWarm() {
    if (env_.addon) return;
    keepWarm_.emplace(core_->judgement().spellChecker, core_->inputSources(), env_.queue);
    keepWarm_->start();
}

void AppDelegate::createTrayIcon() { trayIcon_.emplace(); }

void AppDelegate::buildMenu() {
    trayIcon_->buildMenu({.togglePause = [this] { togglePause(); },
                            .openPrefs = [this] { openPrefs(); },
                            .checkForUpdates = [this] { checkForUpdates(); },
                            .quitApp = [this] { quitApp(); }});
    if (!env_.backendSummary.isEmpty()) trayIcon_->showBackend(env_.backendSummary, env_.backendExplanation);
}

// The first use of the permission manager makes it: it checks once, which starts the
// event monitor when the program may already watch the keyboard, and begins its poll.
void AppDelegate::updateTrayIcon() {
    if (!permission_) {
        permission_ = std::make_unique<AccessibilityPermissionManager>(
            AccessibilityPermissionManager::Collaborators{env_.trust, *core_, env_.queue});
        core_->setPermissionCheck(
            [this] { return permission_->isAccessibilityGranted().value(); });
    }
    const bool granted = permission_->isAccessibilityGranted().value();
    trayIcon_->update(isActive(), isPaused(), granted);
}

// The system tells of no layout change the user makes, so the indicator looks twice a
// second, as cheaply as reading the group the keyboard has.
void AppDelegate::watchLayout() {
    // Shown once here, so the indicator does not depend on the timer for its first label.
    showLayout();
    layoutWatch_ = env_.queue.runEvery(0.5, [this] { showLayout(); });
}

// "xkb:ru" → "RU", "xkb:us(intl)" → "US".
void AppDelegate::showLayout() {
    QString name = env_.addon ? env_.addon->layout()
                              : QString::fromStdString(core_->inputSources().currentLayoutID().value_or(""));
    name = name.mid(name.indexOf(QLatin1Char(':')) + 1);
    trayIcon_->showLayout(name.left(name.indexOf(QLatin1Char('('))).toUpper());
}

void AppDelegate::subscribeToPermission() {
    permissionObservation_ =
        Observation::of(permission_->isAccessibilityGranted(), [this](bool) { updateTrayIcon(); });
}

void AppDelegate::startSecureInputMonitor() {
    core_->secureInput().start();
    const auto token = core_->secureInput().addActiveObserver([this](bool) { updateTrayIcon(); });
    secureInputObservation_ = Observation([this, token] { core_->secureInput().removeActiveObserver(token); });
}

void AppDelegate::warmUpInBackground() {
    if (env_.addon) return;
    warmUp_.emplace(core_->judgement().scorer);
    warmUp_->start(BackgroundWarmUp::languagesOf(core_->inputSources().selectableLayouts()), [this](double seconds) {
        QMetaObject::invokeMethod(this, [this, seconds] { emit warmedUp(seconds); }, Qt::QueuedConnection);
    });
}

void AppDelegate::observeWake() {
    wakeWatcher_ = std::make_unique<LogindWakeWatcher>([this] { systemDidWake(); });
}

void AppDelegate::observeActivation() {
    if (env_.addon) return;
    env_.workspace.setActivationObserver([this](const RunningApplication& application) {
        env_.queue.post([this, id = application.id] { core_->applicationActivated(id); });
    });
}

// A pause the addon took from elsewhere (another instance of the tray, a script) shows here.
void AppDelegate::followTheAddon() {
    if (!env_.addon) return;
    connect(env_.addon, &AddonLink::pausedChanged, this, [this](bool paused) {
        env_.preferences.setBool(PreferenceKey::tessoraPaused, paused);
        updateTrayIcon();
    });
}

void AppDelegate::settleLater() {
    // Posted rather than called, so the launch steps have returned before the settings window can
    // open.
    env_.queue.post([this] { permission_->settle(6, [this] { openPrefs(); }); });
}

int AppDelegate::layoutCount() const {
    if (env_.addon) return env_.addon->layoutCount();
    return static_cast<int>(core_->inputSources().selectableLayouts().size());
}

bool AppDelegate::isPaused() const { return env_.preferences.boolValue(PreferenceKey::tessoraPaused); }

bool AppDelegate::isActive() const {
    return permission_->isAccessibilityGranted().value() && !isPaused() && !core_->secureInput().isActive();
}

void AppDelegate::togglePause() {
    const bool paused = !isPaused();
    env_.preferences.setBool(PreferenceKey::tessoraPaused, paused);
    core_->setPaused(paused);
    if (env_.addon) env_.addon->setPaused(paused);
    updateTrayIcon();
    logger().info("Tessora {}", paused ? "paused" : "resumed");
}

void AppDelegate::openPrefs() {
    if (settingsWindow_ && settingsWindow_->isVisible()) {
        settingsWindow_->raise();
        settingsWindow_->activateWindow();
        return;
    }
    settingsWindow_ = std::make_unique<SettingsWindow>(SettingsWindow::Models{
        .permission = *permission_,
        .trust = env_.trust,
        .launchAtLogin = launchAtLogin(),
        .autoSwitch = core_->autoSwitchSettings(),
        .hotkey = core_->hotkeySettings(),
        .autoreplace = core_->autoreplace(),
        .exclusions = core_->exclusions(),
        .dictionary = core_->learned(),
        .workspace = env_.workspace,
        .systemSettings = env_.systemSettings,
        .alertSound = env_.alertSound,
        .showDictionary = [this] { dictionaryWindow().show(); },
        .version = env_.version,
        .backend = env_.backendExplanation,
        .layoutCount = layoutCount(),
        .layoutsAreFcitxInputMethods = env_.addon != nullptr,
        .passwordFieldsUnseen = env_.passwordFieldsUnseen && env_.passwordFieldsUnseen(),
        .someApplicationsHideTheirFields = env_.someApplicationsHideTheirFields && env_.someApplicationsHideTheirFields(),
        .askApplicationsToDescribeFields = env_.askApplicationsToDescribeFields});
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        settingsWindow_->move(screen->availableGeometry().center() - settingsWindow_->rect().center());
    }
    settingsWindow_->show();
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
}

// From the first start on, not from the first opening of the settings: an installed copy
// that is never opened starts at login all the same.
void AppDelegate::applyLaunchAtLogin() { launchAtLogin(); }

LaunchAtLoginManager& AppDelegate::launchAtLogin() {
    if (!launchAtLogin_) {
        launchAtLogin_.emplace(LaunchAtLoginManager::Collaborators{
            env_.preferences, env_.autostart, env_.executable, env_.install.has_value()});
    }
    return *launchAtLogin_;
}

DictionaryWindowController& AppDelegate::dictionaryWindow() {
    if (!dictionaryWindow_) dictionaryWindow_ = std::make_unique<DictionaryWindowController>(core_->learned());
    return *dictionaryWindow_;
}

void AppDelegate::startUpdater() {
    // Feed and key are read once, here; a later change in the preferences counts from the next
    // start.
    const UpdateSettings settings(env_.preferences);
    updater_ = std::make_unique<TessoraUpdater>(
        TessoraUpdater::Settings{.feed = QUrl(QString::fromStdString(settings.feedURL())),
                                 .publicKey = settings.publicKey(),
                                 .currentVersion = env_.version.toStdString(),
                                 .install = env_.install,
                                 .workFolder = env_.updateFolder},
        TessoraUpdater::Collaborators{env_.queue, env_.updateAlerts,
                                      [this](const std::filesystem::path& program) { relaunch(program); }});
    updater_->start();
}

void AppDelegate::checkForUpdates() { updater_->checkForUpdatesManually(); }

void AppDelegate::relaunch(const std::filesystem::path& program) {
    // Arranged before quitting, since nothing here is left to do it once the event loop has ended.
    env_.startAfterExit(program);
    quitApp();
}

void AppDelegate::quitApp() {
    core_->stop();
    QCoreApplication::quit();
}

// Whether or not the old tap still works, a fresh one is made: after a sleep the system
// may have dropped it silently.
void AppDelegate::systemDidWake() {
    logger().info("woke from sleep — re-arming the event monitor");
    core_->restart();
}

}  // namespace tessora
