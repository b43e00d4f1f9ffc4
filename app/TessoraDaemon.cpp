#include "app/TessoraDaemon.h"

#include "app/ProgramRelaunch.h"
#include "app/ProgramVersion.h"
#include "judgement/LearnedDictionary.h"
#include "platform/x11/X11ErrorTrap.h"
#include "support/Logger.h"
#include "support/XdgPaths.h"

namespace tessora {

namespace {

// Qt's X platform puts a handler of its own in Xlib's one place for it, which drops every
// error unseen: the backend's error traps would no longer see theirs.
std::unique_ptr<X11Display> withDefaultErrorHandler(std::unique_ptr<X11Display> display) {
    // This runs in the initialiser of display_, the first member, so the handler is in place
    // before desktop_ and events_ are built on the display.
    X11ErrorTrap::installDefaultHandler();
    return display;
}

// The application's menu entry, where an install keeps it beside the program (the package
// puts it in /usr/share/applications).
std::filesystem::path installedMenuEntry() {
    const auto install = SelfContainedInstall::running();
    if (!install) return {};
    return install->root() / "share" / "applications" / XdgAutostartEntry::fileName;
}

}  // namespace

TessoraDaemon::TessoraDaemon(std::unique_ptr<X11Display> display, std::unique_ptr<AddonLink> addon,
                             const BackendChoice& backend)
    : display_(withDefaultErrorHandler(std::move(display))),
      addon_(std::move(addon)),
      backend_(backend),
      desktop_(*display_),
      autostart_(XdgPaths::configHome() / "autostart", SelfContainedInstall::runningExecutable(),
                 installedMenuEntry()),
      preferences_(XdgPaths::preferencesFile()),
      events_(*display_),
      delegate_(environment()) {
    if (!addon_) {
        secretFields_.emplace([this](std::optional<std::int64_t> pid) { desktop_.x11().secureInput().secretFieldChanged(pid); });
    }
    QObject::connect(&delegate_, &AppDelegate::warmedUp, [](double seconds) {
        logger().info("judgement loaded in {} ms", static_cast<int>(seconds * 1000));
        logger().info("ready");
    });
    delegate_.launch();
}

AppDelegate::Environment TessoraDaemon::environment() {
    const auto executable = SelfContainedInstall::runningExecutable();
    const auto install = SelfContainedInstall::locate(executable);
    return {.preferences = preferences_,
            .trust = addon_ ? static_cast<TrustService&>(addonAccess_) : desktop_.x11().trust(),
            .queue = desktop_.queue(),
            .workspace = desktop_.x11().workspace(),
            .systemSettings = desktop_.x11().settings(),
            .alertSound = desktop_.alertSound(),
            .autostart = autostart_,
            .updateAlerts = updateAlerts_,
            .executable = executable,
            .install = install,
            .updateFolder = XdgPaths::cacheHome() / "Tessora" / "update",
            .startAfterExit = [](const std::filesystem::path& program) { ProgramRelaunch::startAfterThisEnds(program); },
            .migrationPlaces = {XdgPaths::home(), XdgPaths::applicationData()},
            .createCore = [this]() -> TessoraCore& { return createCore(); },
            .addon = addon_.get(),
            .version = QString::fromStdString(ProgramVersion::of(install)),
            .backendSummary = backend_.summary(),
            .backendExplanation = backend_.explanation(),
            .passwordFieldsUnseen = [this] { return secretFields_ && secretFields_->isUnavailable(); },
            .someApplicationsHideTheirFields = [this] { return secretFields_ && secretFields_->someApplicationsHideTheirFields(); },
            .askApplicationsToDescribeFields = [this] {
                if (secretFields_) secretFields_->askEveryApplicationToDescribeItsFields();
            }};
}

TessoraCore& TessoraDaemon::createCore() {
    core_.emplace(ports(), files());
    if (addon_) faceTheAddon();
    return *core_;
}

// The addon learns the words and its toasts are shown here; the dictionary window's words
// are read again a moment later, since the addon writes the word on a thread of its own
// after it sends the toast.
void TessoraDaemon::faceTheAddon() {
    logger().info("the input method addon watches the keys; this program is its face");
    relay_.emplace(AddonSettingsRelay::Collaborators{*core_, preferences_, desktop_.queue(), *addon_});
    QObject::connect(addon_.get(), &AddonLink::toast, [this](const QString& text, const QString& argument) {
        toast_.show(text.toStdString(), argument.toStdString());
        learnedReload_ = desktop_.queue().runAfter(0.5, [this] { core_->learned().reload(); });
    });
    QObject::connect(addon_.get(), &AddonLink::fileNotice,
                     [this](const StoreFileNotice& notice) { storeFileNotices_.show(notice); });
}

// Beside the addon the keys are watched inside the input method framework.
TessoraCore::Ports TessoraDaemon::ports() {
    const auto ports = desktop_.ports();
    return {addon_ ? ports.withTaps(addonAccess_) : ports, preferences_, &toast_};
}

TessoraCore::Files TessoraDaemon::files() {
    const auto data = XdgPaths::applicationData();
    // These values are positional: their order must match the fields of TessoraCore::Files.
    return {data / "learned.json", data / "autoreplace.json", data / "ngram"};
}

}  // namespace tessora
