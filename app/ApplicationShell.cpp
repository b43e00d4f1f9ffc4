#include "app/ApplicationShell.h"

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

ApplicationShell::ApplicationShell(Environment environment) : env_(std::move(environment)) {}

ApplicationShell::~ApplicationShell() {
    settingsWindow_.reset();
    if (!core_) return;
    env_.workspace.setActivationObserver({});
}

// Each step is logged as it begins, so that a log shows how far a start got.
void ApplicationShell::launch() {
    using Step = void (ApplicationShell::*)();
    static constexpr std::pair<const char*, Step> steps[] = {
        {"sandbox migration", &ApplicationShell::migrateSandbox},
        {"default preferences", &ApplicationShell::registerDefaults},
        {"event monitor", &ApplicationShell::createEventMonitor},
        {"keep-warm", &ApplicationShell::startKeepWarm},
        {"tray icon", &ApplicationShell::createTrayIcon},
        {"menu", &ApplicationShell::buildMenu},
        {"tray icon state", &ApplicationShell::updateTrayIcon},
        {"layout indicator", &ApplicationShell::watchLayout},
        {"updater", &ApplicationShell::startUpdater},
        {"launch at login", &ApplicationShell::applyLaunchAtLogin},
        {"permission subscription", &ApplicationShell::subscribeToPermission},
        {"secure input monitor", &ApplicationShell::startSecureInputMonitor},
        {"background warm-up", &ApplicationShell::warmUpInBackground},
        {"wake from sleep", &ApplicationShell::observeWake},
        {"application activation", &ApplicationShell::observeActivation},
        {"input method addon", &ApplicationShell::followTheAddon},
        {"permission settling", &ApplicationShell::settleLater},
    };
    for (const auto& [name, step] : steps) {
        logger().debug("launch step: {}", name);
        (this->*step)();
    }
}

void ApplicationShell::migrateSandbox() { SandboxMigration(env_.preferences, env_.migrationPlaces).run(); }

void ApplicationShell::registerDefaults() { registerDefaultPreferences(env_.preferences); }

// The core's stores read the preferences as they are made, so it comes after the two
// steps above; the keep-warm pass then needs its spell checker and layouts.
void ApplicationShell::createEventMonitor() {
    core_ = &env_.createCore();
    core_->setPaused(isPaused());
}

// Beside the input method addon the program judges no word: the addon keeps its own
// dictionaries warm, and brings back each application's layout itself.
void ApplicationShell::startKeepWarm() {
    if (env_.addon) return;
    keepWarm_.emplace(core_->judgement().spellChecker, core_->inputSources(), env_.queue);
    keepWarm_->start();
}

void ApplicationShell::createTrayIcon() { trayIcon_.emplace(); }

void ApplicationShell::buildMenu() {
    trayIcon_->buildMenu({.togglePause = [this] { togglePause(); },
                            .openSettings = [this] { openSettings(); },
                            .checkForUpdates = [this] { checkForUpdates(); },
                            .quitApp = [this] { quitApp(); }});
    if (!env_.backendSummary.isEmpty()) trayIcon_->showBackend(env_.backendSummary, env_.backendExplanation);
}

// The first use of the permission manager makes it: it checks once, which starts the
// event monitor when the program may already watch the keyboard, and begins its poll.
void ApplicationShell::updateTrayIcon() {
    if (!permission_) {
        permission_ = std::make_unique<KeyboardAccessManager>(
            KeyboardAccessManager::Collaborators{env_.access, *core_, env_.queue});
        core_->setPermissionCheck(
            [this] { return permission_->isKeyboardAccessGranted().value(); });
    }
    const bool granted = permission_->isKeyboardAccessGranted().value();
    trayIcon_->update(isActive(), isPaused(), granted);
}

// The system tells of no layout change the user makes, so the indicator looks twice a
// second, as cheaply as reading the group the keyboard has.
void ApplicationShell::watchLayout() {
    showLayout();
    layoutWatch_ = env_.queue.runEvery(0.5, [this] { showLayout(); });
}

// "xkb:ru" → "RU", "xkb:us(intl)" → "US".
void ApplicationShell::showLayout() {
    QString name = env_.addon ? env_.addon->layout()
                              : QString::fromStdString(core_->inputSources().currentLayoutID().value_or(""));
    name = name.mid(name.indexOf(QLatin1Char(':')) + 1);
    trayIcon_->showLayout(name.left(name.indexOf(QLatin1Char('('))).toUpper());
}

void ApplicationShell::subscribeToPermission() {
    permissionObservation_ =
        Observation::of(permission_->isKeyboardAccessGranted(), [this](bool) { updateTrayIcon(); });
}

void ApplicationShell::startSecureInputMonitor() {
    core_->secureInput().start();
    const auto token = core_->secureInput().addActiveObserver([this](bool) { updateTrayIcon(); });
    secureInputObservation_ = Observation([this, token] { core_->secureInput().removeActiveObserver(token); });
}

void ApplicationShell::warmUpInBackground() {
    if (env_.addon) return;
    warmUp_.emplace(core_->judgement().scorer);
    warmUp_->start(BackgroundWarmUp::languagesOf(core_->inputSources().selectableLayouts()), [this](double seconds) {
        QMetaObject::invokeMethod(this, [this, seconds] { emit warmedUp(seconds); }, Qt::QueuedConnection);
    });
}

void ApplicationShell::observeWake() {
    wakeWatcher_ = std::make_unique<LogindWakeWatcher>([this] { systemDidWake(); });
}

void ApplicationShell::observeActivation() {
    if (env_.addon) return;
    env_.workspace.setActivationObserver([this](const RunningApplication& application) {
        env_.queue.post([this, id = application.id] { core_->applicationActivated(id); });
    });
}

// A pause the addon took from elsewhere (another instance of the tray, a script) shows here.
void ApplicationShell::followTheAddon() {
    if (!env_.addon) return;
    connect(env_.addon, &AddonLink::pausedChanged, this, [this](bool paused) {
        env_.preferences.setBool(PreferenceKey::tessoraPaused, paused);
        updateTrayIcon();
    });
}

void ApplicationShell::settleLater() {
    env_.queue.post([this] { permission_->settle(6, [this] { openSettings(); }); });
}

int ApplicationShell::layoutCount() const {
    if (env_.addon) return env_.addon->layoutCount();
    return static_cast<int>(core_->inputSources().selectableLayouts().size());
}

bool ApplicationShell::isPaused() const { return env_.preferences.boolValue(PreferenceKey::tessoraPaused); }

bool ApplicationShell::isActive() const {
    return permission_->isKeyboardAccessGranted().value() && !isPaused() && !core_->secureInput().isActive();
}

void ApplicationShell::togglePause() {
    const bool paused = !isPaused();
    env_.preferences.setBool(PreferenceKey::tessoraPaused, paused);
    core_->setPaused(paused);
    if (env_.addon) env_.addon->setPaused(paused);
    updateTrayIcon();
    logger().info("Tessora {}", paused ? "paused" : "resumed");
}

void ApplicationShell::openSettings() {
    if (settingsWindow_ && settingsWindow_->isVisible()) {
        settingsWindow_->raise();
        settingsWindow_->activateWindow();
        return;
    }
    settingsWindow_ = std::make_unique<SettingsWindow>(SettingsWindow::Models{
        .permission = *permission_,
        .access = env_.access,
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
void ApplicationShell::applyLaunchAtLogin() { launchAtLogin(); }

LaunchAtLoginManager& ApplicationShell::launchAtLogin() {
    if (!launchAtLogin_) {
        launchAtLogin_.emplace(LaunchAtLoginManager::Collaborators{
            env_.preferences, env_.autostart, env_.executable, env_.install.has_value()});
    }
    return *launchAtLogin_;
}

DictionaryWindowController& ApplicationShell::dictionaryWindow() {
    if (!dictionaryWindow_) dictionaryWindow_ = std::make_unique<DictionaryWindowController>(core_->learned());
    return *dictionaryWindow_;
}

void ApplicationShell::startUpdater() {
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

void ApplicationShell::checkForUpdates() { updater_->checkForUpdatesManually(); }

void ApplicationShell::relaunch(const std::filesystem::path& program) {
    env_.startAfterExit(program);
    quitApp();
}

void ApplicationShell::quitApp() {
    core_->stop();
    QCoreApplication::quit();
}

// Whether or not the old tap still works, a fresh one is made: after a sleep the system
// may have dropped it silently.
void ApplicationShell::systemDidWake() {
    logger().info("woke from sleep — re-arming the event monitor");
    core_->restart();
}

}  // namespace tessora
