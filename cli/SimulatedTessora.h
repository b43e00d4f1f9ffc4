#pragma once

#include "actions/TextConversionService.h"
#include "actions/TypedTextDeletion.h"
#include "cli/DesktopKeyboard.h"
#include "cli/TemporaryFolder.h"
#include "data/AppLayoutMemory.h"
#include "data/AutoreplaceStore.h"
#include "judgement/AutoSwitchEngine.h"
#include "judgement/CharacterNGramModel.h"
#include "judgement/HunspellSpellChecker.h"
#include "judgement/LearnedDictionary.h"
#include "judgement/PunctuationSlipRule.h"
#include "judgement/WordLanguageScorer.h"
#include "layouts/LayoutConverter.h"
#include "pipeline/CoordinatorHandOffs.h"
#include "pipeline/EventMonitor.h"
#include "pipeline/SecureInputMonitor.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimAlertSound.h"
#include "support/MemoryPreferencesStore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessora {

// Preferences in memory that answer with the registered defaults from the start, before
// anything reads them.
struct RegisteredPreferences : MemoryPreferencesStore {
    RegisteredPreferences();
};

// The whole program wired as it runs, on a simulated desktop: the event monitor started
// with the word decision and the text actions behind it, the judgement over the
// resources' tables and the system's Hunspell dictionaries, preferences in memory with
// the registered defaults, and the data files in a temporary folder that goes with the
// object. Every collaborator is here for tests to look at or adjust.
class SimulatedTessora {
public:
    struct Options {
        // XKB layout names; the first is current.
        std::vector<std::string> layouts{"us", "ru"};
        // Stands between the event monitor and the desktop's taps when set, for instance to
        // time the monitor's callback.
        std::function<std::unique_ptr<EventTapService>(EventTapService& desktopTaps)> tapDecorator{};
    };

    SimulatedTessora() : SimulatedTessora(Options{}) {}
    explicit SimulatedTessora(Options options);
    ~SimulatedTessora();
    SimulatedTessora(const SimulatedTessora&) = delete;
    SimulatedTessora& operator=(const SimulatedTessora&) = delete;

    // Declared first so that it goes last, after the stores' writes into it.
    std::unique_ptr<TemporaryFolder> folder;
    SimDesktop desktop;
    RegisteredPreferences preferences;
    DesktopKeyboard keyboard{desktop};
    LayoutConverter converter{LayoutProvider{keyboard.inputSources, desktop.settings()}};
    HunspellSpellChecker spellChecker;
    CharacterNGramModel ngram;
    LearnedDictionary learned;
    WordLanguageScorer scorer{spellChecker, ngram, learned};
    AutoSwitchEngine engine{converter, keyboard.inputSources, scorer, learned, desktop.time()};
    PunctuationSlipRule slipRule{converter, keyboard.inputSources};
    AutoreplaceStore autoreplace;
    AppLayoutMemory layoutMemory{preferences};
    SimAccessibility accessibility{desktop};
    TypedTextDeletion deletion{accessibility, desktop.workspace()};
    SecureInputMonitor secureInput{desktop.secureInput(), desktop.workspace(), desktop.time(), desktop.time()};
    SimAlertSound alertSound;
    std::unique_ptr<EventTapService> decoratedTaps;
    EventMonitor monitor;
    TextConversionService coordinator;
    std::shared_ptr<CoordinatorHandOffs> handOffs;
};

}  // namespace tessora
