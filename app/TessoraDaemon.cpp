#include "app/TessoraDaemon.h"

#include "data/DefaultPreferences.h"
#include "data/SandboxMigration.h"
#include "platform/x11/X11ErrorTrap.h"
#include "support/Logger.h"
#include "support/XdgPaths.h"

namespace tessora {

namespace {

// Before the core reads anything: the settings of an earlier sandboxed release are taken
// over once, then the defaults, which live in memory only, are registered.
FilePreferencesStore& prepared(FilePreferencesStore& preferences) {
    SandboxMigration(preferences, {XdgPaths::home(), XdgPaths::applicationData()}).run();
    registerDefaultPreferences(preferences);
    return preferences;
}

}  // namespace

std::unique_ptr<TessoraDaemon> TessoraDaemon::start(std::unique_ptr<X11Display> display, std::string& reason) {
    // Qt's X platform puts a handler of its own in Xlib's one place for it, which drops
    // every error unseen: the backend's error traps would no longer see theirs.
    X11ErrorTrap::installDefaultHandler();
    std::unique_ptr<TessoraDaemon> daemon(new TessoraDaemon(std::move(display)));
    if (!daemon->run()) {
        reason = "the keyboards cannot be grabbed";
        return nullptr;
    }
    return daemon;
}

TessoraDaemon::TessoraDaemon(std::unique_ptr<X11Display> display)
    : display_(std::move(display)),
      sources_(*display_),
      settings_(*display_),
      windows_(*display_),
      workspace_(windows_),
      accessibility_(windows_),
      grabs_(*display_),
      injector_(*display_, sources_, queue_),
      postedKeys_(injector_, workspace_),
      router_({*display_, grabs_, sources_, injector_, postedKeys_, workspace_, secureInput_, queue_}),
      poster_(router_, workspace_),
      preferences_(XdgPaths::preferencesFile()),
      core_(ports(), files()),
      focus_(*display_, {[this](Window focus) { workspace_.focusChanged(focus); },
                         [this](bool grabbed) { secureInput_.grabChanged(grabbed); }}),
      events_(*display_) {}

TessoraCore::Ports TessoraDaemon::ports() {
    return {.taps = router_,
            .poster = poster_,
            .inputSources = sources_,
            .settings = settings_,
            .pasteboard = pasteboard_,
            .workspace = workspace_,
            .accessibility = accessibility_,
            .secureInput = secureInput_,
            .alertSound = alertSound_,
            .clock = queue_,
            .queue = queue_,
            .preferences = prepared(preferences_)};
}

TessoraCore::Files TessoraDaemon::files() {
    const auto data = XdgPaths::applicationData();
    return {data / "learned.json", data / "autoreplace.json", data / "ngram"};
}

// The tap holds the keyboards from its start; without it the program would only watch.
bool TessoraDaemon::run() {
    workspace_.setActivationObserver([this](const RunningApplication& application) {
        queue_.post([this, id = application.id] { core_.layoutRestorer.applicationActivated(id); });
    });
    warmUp();
    core_.secureInput.start();
    core_.monitor.start();
    if (core_.monitor.tap().hasPort()) return true;
    core_.monitor.stop();
    return false;
}

// The first word would otherwise load the dictionaries and tables inside the tap's
// callback, long enough for a key to wait a second.
void TessoraDaemon::warmUp() {
    const auto started = queue_.now();
    for (const auto& layout : core_.keyboard.inputSources.selectableLayouts()) {
        const auto script = WordLanguageScorer::scriptOf(layout.primaryLanguage);
        core_.scorer.score(script == WordLanguageScorer::Script::cyrillic ? "проба" : "warm", layout.primaryLanguage);
    }
    logger().info("judgement loaded in {} ms", static_cast<int>((queue_.now() - started) * 1000));
}

}  // namespace tessora
