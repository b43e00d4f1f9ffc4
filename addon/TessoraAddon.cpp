#include "addon/TessoraAddon.h"

#include "capture/SecureInputMonitor.h"
#include "data/AutoreplaceStore.h"
#include "data/DefaultPreferences.h"
#include "data/PreferenceKeys.h"
#include "judgement/LanguageJudgement.h"
#include "layouts/SystemInputSourceProvider.h"
#include "pipeline/HotkeySettings.h"
#include "support/AttachKey.h"
#include "support/Logger.h"
#include "support/XdgPaths.h"

#include <dbus_public.h>
#include <fcitx/addonmanager.h>
#include <fcitx/inputcontextmanager.h>
#include <fcitx/instance.h>

namespace tessora {

namespace {

// Every key of every application waits while the addon decides: a word that takes longer
// is left as typed (the hotkey still converts it).
constexpr double decisionBudgetSeconds = 0.01;

}  // namespace

TessoraAddon::TessoraAddon(fcitx::Instance& instance)
    : instance_(instance),
      log_(std::make_shared<Fcitx5LogSink>()),
      loop_(instance.eventLoop()),
      desktop_(instance, loop_, loop_),
      preferences_(XdgPaths::preferencesFile()) {
    logger().addSink(log_);
    registerDefaultPreferences(preferences_);
    dispatcher_.attach(&instance_.eventLoop());
    loop_.setAfterEachTask([this] { desktop_.waylandConnections().flush(); });
    // The framework reads its groups of input methods only after loading its addons.
    loop_.post([this] { start(); });
}

TessoraAddon::~TessoraAddon() {
    // A reload still on the preferences' writer would hand its end to the dispatcher.
    preferences_.waitForPendingWrites();
    warmUp_.reset();
    StoreFileNotices::process().listen({});
    dispatcher_.detach();
    layoutWatch_.reset();
    fieldWatches_.clear();
    core_.reset();
    bus_.reset();
    logger().removeSink(log_);
}

TessoraCore::Ports TessoraAddon::ports() { return {desktop_.ports(), preferences_, bus_.get()}; }

TessoraCore::Files TessoraAddon::files() {
    const auto data = XdgPaths::applicationData();
    return {data / "learned.json", data / "autoreplace.json", data / "ngram"};
}

void TessoraAddon::start() {
    offerOnTheBus();
    core_ = std::make_unique<TessoraCore>(ports(), files());
    core_->setDecisionBudget(decisionBudgetSeconds);
    core_->setPaused(preferences_.boolValue(PreferenceKey::tessoraPaused));
    core_->secureInput().start();
    desktop_.workspace().setActivationObserver([this](const RunningApplication& application) {
        loop_.post([this, id = application.id] { core_->applicationActivated(id); });
    });
    // One layout across the desktop, as on a desktop without an input method; the layout
    // an application had is the program's own memory to bring back.
    instance_.inputContextManager().setPropertyPropagatePolicy(fcitx::PropertyPropagatePolicy::All);
    warmUp();
}

// Without the framework's D-Bus module (a test instance) the addon works alone.
void TessoraAddon::offerOnTheBus() {
    auto* module = instance_.addonManager().addon("dbus");
    auto* bus = module ? module->call<fcitx::IDBusModule::bus>() : nullptr;
    if (!bus) return;
    bus_ = std::make_unique<AddonBusService>(AddonBusService::Handlers{
        .paused = [this] { return preferences_.boolValue(PreferenceKey::tessoraPaused); },
        .setPaused = [this](bool paused) { setPaused(paused); },
        .reloadSettings = [this] { reloadSettings(); },
        .currentLayout = [this] { return currentLayout(); },
        .layoutCount = [this] { return core_ ? static_cast<int>(core_->inputSources().selectableLayouts().size()) : 0; }},
        attachKey());
    if (!bus->addObjectVTable(AddonBusService::objectPath, AddonBusService::interfaceName, *bus_)) {
        logger().error("could not offer {} on the session bus", AddonBusService::interfaceName);
        bus_.reset();
        return;
    }
    bus_->announceStarted();
    watchFields();
    // The stores report from their writers' threads too.
    StoreFileNotices::process().listen([this](const StoreFileNotice& notice) {
        dispatcher_.schedule([this, notice] { bus_->tell(notice); });
    });
    // The switch has happened by the time the event comes; the field's layout is the new one.
    layoutWatch_ = instance_.watchEvent(fcitx::EventType::InputContextSwitchInputMethod,
                                        fcitx::EventWatcherPhase::PostInputMethod,
                                        [this](fcitx::Event&) { loop_.post([this] { bus_->announceLayout(currentLayout()); }); });
}

// A fresh key at each start: a program that held the last one attaches again with the new.
std::string TessoraAddon::attachKey() {
    auto key = AttachKey::create();
    if (!key) logger().error("no private folder for the attach key; the Tessora program cannot attach");
    return key.value_or("");
}

// Fields of XIM programs are left to the program's own X11 backend, so they do not count.
void TessoraAddon::watchFields() {
    const auto recount = [this](fcitx::Event&) { loop_.post([this] { bus_->announceServing(servesApplications()); }); };
    for (const auto type : {fcitx::EventType::InputContextCreated, fcitx::EventType::InputContextDestroyed}) {
        fieldWatches_.push_back(instance_.watchEvent(type, fcitx::EventWatcherPhase::PreInputMethod, recount));
    }
    bus_->announceServing(servesApplications());
}

bool TessoraAddon::servesApplications() {
    bool serves = false;
    instance_.inputContextManager().foreach([&serves](fcitx::InputContext* field) {
        const std::string_view frontend = field->frontend();
        serves = frontend != "xim" && frontend != "dummy";
        return !serves;
    });
    return serves;
}

void TessoraAddon::setPaused(bool paused) {
    preferences_.setBool(PreferenceKey::tessoraPaused, paused);
    applySettings();
}

// The program beside the addon changed the files: the stores read them on their writers'
// threads, and what the core holds apart from the preferences follows once they have.
void TessoraAddon::reloadSettings() {
    preferences_.reload([this] { dispatcher_.schedule([this] { applySettings(); }); });
    core_->autoreplace().reload();
    core_->learned().reload();
}

void TessoraAddon::applySettings() {
    const bool paused = preferences_.boolValue(PreferenceKey::tessoraPaused);
    if (paused != core_->isPaused()) {
        core_->setPaused(paused);
        bus_->announcePaused(paused);
        logger().info("Tessora {}", paused ? "paused" : "resumed");
    }
    core_->hotkeySettings().setTrigger(HotkeySettings::loadTrigger(preferences_));
}

std::string TessoraAddon::currentLayout() const {
    return core_ ? core_->inputSources().currentLayoutID().value_or("") : "";
}

void TessoraAddon::warmUp() {
    warmUp_ = std::make_unique<BackgroundWarmUp>(core_->judgement().scorer);
    warmUp_->start(BackgroundWarmUp::languagesOf(core_->inputSources().selectableLayouts()),
                   [this](double seconds) { dispatcher_.schedule([this, seconds] { warmedUp(seconds); }); });
}

void TessoraAddon::warmedUp(double seconds) {
    logger().info("judgement loaded in {} ms", static_cast<int>(seconds * 1000));
    core_->start();
    logger().info("ready");
}

}  // namespace tessora
