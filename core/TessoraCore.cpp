#include "core/TessoraCore.h"

#include "pipeline/HotkeyTrigger.h"
#include "support/XdgPaths.h"

namespace tessora {

TessoraCore::TessoraCore(Ports ports, Files files)
    : keyboard(ports.poster, ports.clock, ports.queue, ports.inputSources),
      converter(LayoutProvider{keyboard.inputSources, ports.settings}),
      ngram(XdgPaths::resources(), files.userNGramTables),
      learned(LearnedDictionary::Collaborators{.storeFile = files.learnedDictionary,
                                               .preferences = &ports.preferences,
                                               .toast = ports.toast,
                                               .notifiesUser = ports.toast != nullptr,
                                               .mainQueue = nullptr}),
      scorer(spellChecker, ngram, learned),
      // The lock as the keys last reported it: a word is judged on its boundary key.
      engine(converter, keyboard.inputSources, scorer, learned, ports.clock, [this] { return monitor.isCapsLockOn(); }),
      slipRule(converter, keyboard.inputSources),
      runLookBack(engine, keyboard.inputSources, scorer, learned),
      autoreplace(files.autoreplace.value_or(std::filesystem::path{})),
      layoutMemory(ports.preferences),
      deletion(ports.accessibility),
      secureInput(ports.secureInput, ports.clock, ports.queue),
      hotkeySettings(ports.preferences),
      monitor({ports.taps, ports.poster, ports.queue, keyboard.resolver,
               [this, &clock = ports.clock] { return makeTrigger(HotkeySettings::effective(hotkeySettings.trigger()), clock); }}),
      automaticEdits({.inputSources = keyboard.inputSources,
                      .autoSwitchEngine = engine,
                      .punctuationSlipRule = slipRule,
                      .runLookBack = runLookBack,
                      .learned = learned,
                      .autoreplace = autoreplace,
                      .preferences = ports.preferences,
                      .keys = keyboard.keys,
                      .deletion = deletion,
                      .clock = ports.clock}),
      manualConversion({.converter = converter,
                        .inputSources = keyboard.inputSources,
                        .clipboard = ports.clipboard,
                        .scorer = scorer,
                        .learned = learned,
                        .keys = keyboard.keys,
                        .deletion = deletion,
                        .clock = ports.clock,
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
                      .isAccessibilityGranted = [] { return true; }}),
      autoSwitchSettings(ports.preferences),
      exclusions(ports.preferences) {
    monitor.setHandOffs(handOffs);
    const auto token = hotkeySettings.addTriggerObserver([this](const HotkeyTrigger&) { monitor.rebuildTrigger(); });
    hotkeyChoice = Observation([this, token] { hotkeySettings.removeTriggerObserver(token); });
}

TessoraCore::~TessoraCore() { monitor.stop(); }

}  // namespace tessora
