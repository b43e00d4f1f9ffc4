/*
 * Joins the parts of the typing core over the ports it is given. The keyboard side comes first,
 * then what judges words (converter, n-grams, learned words, scorer, engine), then the monitor and
 * the coordinator, which share one typed-word buffer. The hand-offs close the circle between those
 * two in the constructor's body, and the destructor stops the monitor before the parts go.
 */
#include "app/TessoraCore.h"

#include "pipeline/HotkeyTrigger.h"
#include "support/XdgPaths.h"

namespace tessora {

// C++ builds members in the order the class declares them, not in the order of this list. The
// declarations must therefore keep keyboard before converter, ngram and learned before scorer, and
// monitor before coordinator. A null toast also turns notifiesUser off, and an absent autoreplace
// path becomes an empty one.
TessoraCore::TessoraCore(Ports ports, Files files)
    : keyboard(ports.poster, ports.clock, ports.queue, ports.inputSources, ports.settings),
      converter(LayoutProvider{keyboard.inputSources, ports.settings}),
      ngram(XdgPaths::resources(), files.userNGramTables),
      learned(LearnedDictionary::Collaborators{.storeFile = files.learnedDictionary,
                                               .preferences = nullptr,
                                               .toast = ports.toast,
                                               .notifiesUser = ports.toast != nullptr,
                                               .mainQueue = nullptr}),
      scorer(spellChecker, ngram, learned),
      engine(converter, keyboard.inputSources, scorer, learned, ports.clock),
      slipRule(converter, keyboard.inputSources),
      autoreplace(files.autoreplace.value_or(std::filesystem::path{})),
      layoutMemory(ports.preferences),
      deletion(ports.accessibility, ports.workspace),
      secureInput(ports.secureInput, ports.workspace, ports.clock, ports.queue),
      monitor({ports.taps, ports.poster, ports.queue, keyboard.inputSources, keyboard.resolver,
               [&preferences = ports.preferences, &clock = ports.clock] {
                   // The monitor gets a function, not a finished trigger, so each call loads the
                   // hotkey from the preferences as they are then.
                   return makeTrigger(HotkeySettings::loadTrigger(preferences), clock);
               },
               &notifications}),
      coordinator({.converter = converter,
                   .inputSources = keyboard.inputSources,
                   .pasteboard = ports.pasteboard,
                   .typedWordBuffer = monitor.wordBuffer(),
                   .autoSwitchEngine = engine,
                   .punctuationSlipRule = slipRule,
                   .scorer = scorer,
                   .learned = learned,
                   .autoreplace = autoreplace,
                   .secureInput = secureInput,
                   .preferences = ports.preferences,
                   .keys = keyboard.keys,
                   .deletion = deletion,
                   .clock = ports.clock,
                   .alertSound = ports.alertSound}),
      handOffs(std::make_shared<CoordinatorHandOffs>(
          CoordinatorHandOffs::Collaborators{.coordinator = coordinator,
                                             .keys = keyboard.keys,
                                             .deletion = deletion,
                                             .workspace = ports.workspace,
                                             .preferences = ports.preferences,
                                             .layoutMemory = layoutMemory,
                                             .resolver = keyboard.resolver,
                                             .queue = ports.queue,
                                             .clock = ports.clock})),
      layoutRestorer({.memory = layoutMemory,
                      .preferences = ports.preferences,
                      .resolver = keyboard.resolver,
                      .inputSources = keyboard.inputSources,
                      .isPaused = [this] { return monitor.isPaused(); },
                      .isAccessibilityGranted = [] { return true; }}),
      hotkeySettings(ports.preferences, notifications),
      autoSwitchSettings(ports.preferences),
      exclusions(ports.preferences) {
    // The hand-offs need the coordinator, and the coordinator needs the monitor's word buffer. So
    // the monitor is built without hand-offs and gets them once both exist.
    monitor.setHandOffs(handOffs);
}

// A destructor's body runs before its members are destroyed, so the monitor stops while the
// coordinator and hand-offs still exist.
TessoraCore::~TessoraCore() { monitor.stop(); }

}  // namespace tessora
