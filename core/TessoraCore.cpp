/*
 * Assembles key watching, word judgement, text edits and settings into one set of connected parts
 * behind a single class. Parts owns them and its constructor does the wiring; the public methods
 * mostly forward to one part. The event monitor gets the keys and the resolver, and passes work to
 * the hand-offs, which are built over the automatic edits and the manual conversion. The parts
 * share the same stores, so a change made through an accessor is seen by the others that use that
 * store.
 */
#include "core/TessoraCore.h"

#include "actions/AppLayoutRestorer.h"
#include "actions/AutomaticEdits.h"
#include "actions/ManualConversion.h"
#include "capture/SecureInputMonitor.h"
#include "core/KeyboardSide.h"
#include "data/AppLayoutMemory.h"
#include "data/AutoSwitchSettings.h"
#include "data/AutoreplaceStore.h"
#include "data/ExclusionSettings.h"
#include "judgement/LanguageJudgement.h"
#include "layouts/LayoutConverter.h"
#include "pipeline/EventMonitor.h"
#include "pipeline/HotkeySettings.h"
#include "pipeline/HotkeyTrigger.h"
#include "pipeline/TextActionHandOffs.h"
#include "support/Observation.h"

namespace tessora {

// Built in the order each part needs the ones before it.
struct TessoraCore::Parts {
    Parts(const Ports& ports, Files files);

    // Members are initialised in the order declared here, whatever the initialiser list says, and
    // destroyed in reverse. A part may therefore keep references to those above it for its whole
    // life. Before moving a member, check what the constructor passes to it.
    KeyboardSide keyboard;
    LayoutConverter converter;
    LanguageJudgement judgement;
    AutoreplaceStore autoreplace;
    AppLayoutMemory layoutMemory;
    SecureInputMonitor secureInput;
    // The hotkey the user chose, which the event monitor follows.
    HotkeySettings hotkeySettings;
    // The judgement, built earlier, asks the monitor for Caps Lock through a lambda that captures
    // this. That works because the monitor is read only when the lambda is called, so no word may
    // be judged until construction has passed this member.
    EventMonitor monitor;
    AutomaticEdits automaticEdits;
    ManualConversion manualConversion;
    // Declared after the two editing parts it is built from. It is shared because the monitor is
    // handed the same pointer.
    std::shared_ptr<TextActionHandOffs> handOffs;
    AppLayoutRestorer layoutRestorer;
    // The other settings the user changes in the settings window.
    AutoSwitchSettings autoSwitchSettings;
    ExclusionSettings exclusions;
    // Holds the removal of the hotkey observer. As the last member it is destroyed first, while
    // hotkeySettings and monitor still exist.
    Observation hotkeyChoice;
};

// No lambda here may capture ports, a parameter of the TessoraCore constructor that is gone once
// that returns; hence the trigger factory captures the clock on its own. Without a toast,
// notifiesUser is false, and without an autoreplace file the store gets an empty path. The
// restorer's access check answers true until setPermissionCheck replaces it.
TessoraCore::Parts::Parts(const Ports& ports, Files files)
    : keyboard(ports.inputSources),
      converter(LayoutProvider{keyboard.inputSources, ports.settings}),
      // The lock as the keys last reported it: a word is judged on its boundary key.
      judgement({converter, keyboard.inputSources, ports.clock, [this] { return monitor.isCapsLockOn(); }},
                {.storeFile = files.learnedDictionary,
                 .preferences = &ports.preferences,
                 .toast = ports.toast,
                 .notifiesUser = ports.toast != nullptr,
                 .mainQueue = nullptr},
                files.userNGramTables),
      autoreplace(files.autoreplace.value_or(std::filesystem::path{})),
      layoutMemory(ports.preferences),
      secureInput(ports.secureInput, ports.clock, ports.queue),
      hotkeySettings(ports.preferences),
      monitor({ports.taps, ports.poster, ports.queue, keyboard.resolver,
               [this, &clock = ports.clock] { return makeTrigger(HotkeySettings::effective(hotkeySettings.trigger()), clock); }}),
      automaticEdits({.inputSources = keyboard.inputSources,
                      .autoSwitchEngine = judgement.engine,
                      .punctuationSlipRule = judgement.slipRule,
                      .runLookBack = judgement.runLookBack,
                      .learned = judgement.learned,
                      .autoreplace = autoreplace,
                      .preferences = ports.preferences,
                      .editor = ports.editor,
                      .clock = ports.clock}),
      manualConversion({.converter = converter,
                        .inputSources = keyboard.inputSources,
                        .scorer = judgement.scorer,
                        .learned = judgement.learned,
                        .editor = ports.editor,
                        .alertSound = ports.alertSound,
                        .isCapsLockOn = [this] { return monitor.isCapsLockOn(); }}),
      handOffs(std::make_shared<TextActionHandOffs>(
          TextActionHandOffs::Collaborators{.automatic = automaticEdits,
                                             .manual = manualConversion,
                                             .workspace = ports.workspace,
                                             .secureInput = ports.secureInput,
                                             .preferences = ports.preferences,
                                             .layoutMemory = layoutMemory,
                                             .resolver = keyboard.resolver,
                                             .clock = ports.clock})),
      layoutRestorer({.memory = layoutMemory,
                      .preferences = ports.preferences,
                      .resolver = keyboard.resolver,
                      .inputSources = keyboard.inputSources,
                      .isPaused = [this] { return monitor.isPaused(); },
                      .isKeyboardAccessGranted = [] { return true; }}),
      autoSwitchSettings(ports.preferences),
      exclusions(ports.preferences) {
    // Set here and not in the monitor's constructor, because the hand-offs are built from parts
    // that come after the monitor.
    monitor.setHandOffs(handOffs);
    // The observer ignores the trigger it is given: the factory passed to the monitor reads the
    // current choice from hotkeySettings again when the trigger is rebuilt.
    const auto token = hotkeySettings.addTriggerObserver([this](const HotkeyTrigger&) { monitor.rebuildTrigger(); });
    hotkeyChoice = Observation([this, token] { hotkeySettings.removeTriggerObserver(token); });
}

TessoraCore::TessoraCore(Ports ports, Files files) : parts_(std::make_unique<Parts>(ports, std::move(files))) {}

// Stops the watch while all parts still exist; the editing parts are declared after the monitor
// and so are destroyed before it.
TessoraCore::~TessoraCore() { parts_->monitor.stop(); }

void TessoraCore::start() { parts_->monitor.start(); }

void TessoraCore::stop() { parts_->monitor.stop(); }

void TessoraCore::restart() {
    // Returning here keeps a restart, for instance after a sleep, from switching the watch back on
    // against the user's pause. Otherwise the old tap is torn down first, so that start() sets up
    // a new one.
    if (parts_->monitor.isPaused()) return;
    parts_->monitor.tap().teardown();
    parts_->monitor.start();
}

// Answers from the state of the tap's port and not from a remembered call of start().
bool TessoraCore::isWatching() const { return parts_->monitor.tap().isPortEnabled(); }

void TessoraCore::setPaused(bool paused) { parts_->monitor.setPaused(paused); }

bool TessoraCore::isPaused() const { return parts_->monitor.isPaused(); }

bool TessoraCore::isHoldingInput() const { return parts_->monitor.isHoldingInput(); }

const TypedWordBuffer& TessoraCore::typedWord() const { return parts_->monitor.typedWord(); }

// The budget is set on the engine that the automatic edits use. Manual conversion is wired to the
// scorer instead of this engine.
void TessoraCore::setDecisionBudget(std::optional<double> seconds) { parts_->judgement.engine.setTimeBudget(seconds); }

void TessoraCore::applicationActivated(std::string_view applicationID) {
    parts_->layoutRestorer.applicationActivated(applicationID);
}

void TessoraCore::setPermissionCheck(std::function<bool()> isGranted) {
    parts_->layoutRestorer.setAccessibilityCheck(std::move(isGranted));
}

// This and the following accessors return references into parts_, valid only as long as the core
// lives. The learned dictionary, for one, is the same object that the automatic edits and the
// manual conversion work with.
LearnedDictionary& TessoraCore::learned() { return parts_->judgement.learned; }

AutoreplaceStore& TessoraCore::autoreplace() { return parts_->autoreplace; }

HotkeySettings& TessoraCore::hotkeySettings() { return parts_->hotkeySettings; }

AutoSwitchSettings& TessoraCore::autoSwitchSettings() { return parts_->autoSwitchSettings; }

ExclusionSettings& TessoraCore::exclusions() { return parts_->exclusions; }

const AppLayoutMemory& TessoraCore::layoutMemory() const { return parts_->layoutMemory; }

SecureInputMonitor& TessoraCore::secureInput() { return parts_->secureInput; }

SystemInputSourceProvider& TessoraCore::inputSources() { return parts_->keyboard.inputSources; }

const SystemInputSourceProvider& TessoraCore::inputSources() const { return parts_->keyboard.inputSources; }

const LanguageJudgement& TessoraCore::judgement() const { return parts_->judgement; }

const AutomaticEdits& TessoraCore::automaticEdits() const { return parts_->automaticEdits; }

}  // namespace tessora
