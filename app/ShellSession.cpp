#include "app/ShellSession.h"

#include "app/ProgramRelaunch.h"
#include "app/ProgramVersion.h"
#include "platform/x11/X11ErrorTrap.h"
#include "support/XdgPaths.h"

namespace tessora {

namespace {

// Qt's X platform puts a handler of its own in Xlib's one place for it, which drops every
// error unseen: the backend's error traps would no longer see theirs.
std::unique_ptr<X11Display> withDefaultErrorHandler(std::unique_ptr<X11Display> display) {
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

ShellSession::ShellSession(std::unique_ptr<X11Display> display)
    : display_(withDefaultErrorHandler(std::move(display))),
      desktop_(*display_),
      autostart_(XdgPaths::configHome() / "autostart", SelfContainedInstall::runningExecutable(),
                 installedMenuEntry()),
      preferences_(XdgPaths::preferencesFile()),
      events_(*display_) {}

TessoraCore::Ports ShellSession::ports(EventTapService& taps) {
    return {desktop_.ports().withTaps(taps), preferences_, &toast_};
}

TessoraCore::Files ShellSession::files() {
    const auto data = XdgPaths::applicationData();
    return {data / "learned.json", data / "autoreplace.json", data / "ngram"};
}

ApplicationShell::Environment ShellSession::environment(KeyboardAccessService& access, const BackendChoice& backend,
                                                   std::function<TessoraCore&()> createCore) {
    const auto executable = SelfContainedInstall::runningExecutable();
    const auto install = SelfContainedInstall::locate(executable);
    return {.preferences = preferences_,
            .access = access,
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
            .createCore = std::move(createCore),
            .version = QString::fromStdString(ProgramVersion::of(install)),
            .backendSummary = backend.summary(),
            .backendExplanation = backend.explanation()};
}

}  // namespace tessora
