#pragma once

#include "actions/AppLayoutRestorer.h"
#include "actions/AutomaticEdits.h"
#include "actions/ManualConversion.h"
#include "actions/TypedTextDeletion.h"
#include "capture/SecureInputMonitor.h"
#include "core/KeyboardSide.h"
#include "data/AppLayoutMemory.h"
#include "data/AutoSwitchSettings.h"
#include "data/AutoreplaceStore.h"
#include "data/ExclusionSettings.h"
#include "judgement/AutoSwitchEngine.h"
#include "judgement/CharacterNGramModel.h"
#include "judgement/HunspellSpellChecker.h"
#include "judgement/LearnedDictionary.h"
#include "judgement/PunctuationSlipRule.h"
#include "judgement/RunLookBack.h"
#include "judgement/WordLanguageScorer.h"
#include "layouts/LayoutConverter.h"
#include "pipeline/EventMonitor.h"
#include "pipeline/HotkeySettings.h"
#include "pipeline/TextActionHandOffs.h"
#include "platform/DesktopPorts.h"
#include "platform/ToastPresenter.h"
#include "support/Observation.h"
#include "support/PreferencesStore.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace tessora {

// The program's core wired over the ports of one desktop, simulated or real: the keyboard
// side, the language judgement, the stores, and the event monitor with the word decision
// and the text actions behind it. The shell gives the ports and the data files, and starts
// and stops the monitor. Every piece is here for the shell and for tests to reach.
class TessoraCore {
public:
    // The desktop's ports, with the program's preferences and the toast it shows.
    struct Ports : DesktopPorts {
        PreferencesStore& preferences;
        // Announces each newly learned word; none announces nothing.
        ToastPresenter* toast = nullptr;
    };
    // Where the stores keep their data; without a file a store keeps it in memory.
    struct Files {
        std::optional<std::filesystem::path> learnedDictionary;
        std::optional<std::filesystem::path> autoreplace;
        std::optional<std::filesystem::path> userNGramTables;
    };

    TessoraCore(Ports ports, Files files);
    ~TessoraCore();
    TessoraCore(const TessoraCore&) = delete;
    TessoraCore& operator=(const TessoraCore&) = delete;

    KeyboardSide keyboard;
    LayoutConverter converter;
    HunspellSpellChecker spellChecker;
    CharacterNGramModel ngram;
    LearnedDictionary learned;
    WordLanguageScorer scorer;
    AutoSwitchEngine engine;
    PunctuationSlipRule slipRule;
    RunLookBack runLookBack;
    AutoreplaceStore autoreplace;
    AppLayoutMemory layoutMemory;
    TypedTextDeletion deletion;
    SecureInputMonitor secureInput;
    // The hotkey the user chose, which the event monitor follows.
    HotkeySettings hotkeySettings;
    EventMonitor monitor;
    AutomaticEdits automaticEdits;
    ManualConversion manualConversion;
    std::shared_ptr<TextActionHandOffs> handOffs;
    AppLayoutRestorer layoutRestorer;
    // The other settings the user changes in the settings window.
    AutoSwitchSettings autoSwitchSettings;
    ExclusionSettings exclusions;
    Observation hotkeyChoice;
};

}  // namespace tessora
