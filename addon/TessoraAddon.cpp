/*
 * Brings the core up inside the framework in stages. The constructor prepares log, preferences and
 * dispatcher, start() builds the core on a later turn of the event loop, and the event monitor
 * starts only once the background warm-up has reported back. That report goes through the
 * dispatcher, so the core is touched on the loop's thread.
 */
#include "addon/TessoraAddon.h"

#include "data/DefaultPreferences.h"
#include "data/PreferenceKeys.h"
#include "support/Logger.h"
#include "support/XdgPaths.h"

#include <fcitx/inputcontextmanager.h>
#include <fcitx/instance.h>

namespace tessora {

TessoraAddon::TessoraAddon(fcitx::Instance& instance)
    : instance_(instance),
      log_(std::make_shared<Fcitx5LogSink>()),
      loop_(instance.eventLoop()),
      desktop_(instance, loop_, loop_),
      preferences_(XdgPaths::preferencesFile()) {
    logger().addSink(log_);
    registerDefaultPreferences(preferences_);
    dispatcher_.attach(&instance_.eventLoop());
    // The framework reads its groups of input methods only after loading its addons.
    loop_.post([this] { start(); });
}

TessoraAddon::~TessoraAddon() {
    // The warm-up goes first: it works on the core's scorer and reports through the dispatcher.
    // The log sink goes last, so that what the core logs while closing still arrives.
    warmUp_.reset();
    dispatcher_.detach();
    core_.reset();
    logger().removeSink(log_);
}

TessoraCore::Ports TessoraAddon::ports() {
    return {.taps = desktop_.tapService(),
            .poster = desktop_.poster(),
            .inputSources = desktop_.inputSources(),
            .settings = desktop_.settings(),
            .pasteboard = desktop_.pasteboard(),
            .workspace = desktop_.workspace(),
            .accessibility = desktop_.focusedField(),
            .secureInput = desktop_.focusedField(),
            .alertSound = alertSound_,
            .clock = loop_,
            .queue = loop_,
            .preferences = preferences_};
}

TessoraCore::Files TessoraAddon::files() {
    const auto data = XdgPaths::applicationData();
    return {data / "learned.json", data / "autoreplace.json", data / "ngram"};
}

void TessoraAddon::start() {
    core_ = std::make_unique<TessoraCore>(ports(), files());
    // Set well before warmedUp starts the monitor, so a program left paused comes up paused.
    core_->monitor.setPaused(preferences_.boolValue(PreferenceKey::tessoraPaused));
    core_->secureInput.start();
    desktop_.workspace().setActivationObserver([this](const RunningApplication& application) {
        // The id is captured by value, as the closure runs after this callback has returned.
        loop_.post([this, id = application.id] { core_->layoutRestorer.applicationActivated(id); });
    });
    // One layout across the desktop, as on a desktop without an input method; the layout
    // an application had is the program's own memory to bring back.
    instance_.inputContextManager().setPropertyPropagatePolicy(fcitx::PropertyPropagatePolicy::All);
    warmUp();
}

void TessoraAddon::warmUp() {
    warmUp_ = std::make_unique<BackgroundWarmUp>(core_->scorer);
    warmUp_->start(BackgroundWarmUp::languagesOf(core_->keyboard.inputSources.selectableLayouts()),
                   [this](double seconds) { dispatcher_.schedule([this, seconds] { warmedUp(seconds); }); });
}

void TessoraAddon::warmedUp(double seconds) {
    // Fractions are cut off: 0.25 seconds is logged as 250 ms.
    logger().info("judgement loaded in {} ms", static_cast<int>(seconds * 1000));
    core_->monitor.start();
    logger().info("ready");
}

}  // namespace tessora
