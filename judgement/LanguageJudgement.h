#pragma once

#include "judgement/AutoSwitchEngine.h"
#include "judgement/CharacterNGramModel.h"
#include "judgement/HunspellSpellChecker.h"
#include "judgement/LearnedDictionary.h"
#include "judgement/PunctuationSlipRule.h"
#include "judgement/RunLookBack.h"
#include "judgement/WordLanguageScorer.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace tessora {

class Clock;
class LayoutConverter;
class SystemInputSourceProvider;

// The language judgement over a keyboard's layouts, put together once for the program and
// the command-line tool alike: the trigram tables of the resources folder (and the user's
// own), the system's Hunspell dictionaries, the learned dictionary, the scorer over them,
// the engine that decides a finished word and the rules that read it with its neighbours.
struct LanguageJudgement {
    struct Keyboard {
        const LayoutConverter& converter;
        const SystemInputSourceProvider& inputSources;
        const Clock& clock;
        // Caps Lock as the keys last reported it; empty: counts as off.
        std::function<bool()> isCapsLockOn{};
    };

    // The keyboard must outlive the judgement; userNGramTables none reads the resources' only.
    LanguageJudgement(Keyboard keyboard, LearnedDictionary::Collaborators dictionary,
                      std::optional<std::filesystem::path> userNGramTables);

    HunspellSpellChecker spellChecker;
    CharacterNGramModel ngram;
    LearnedDictionary learned;
    WordLanguageScorer scorer;
    AutoSwitchEngine engine;
    PunctuationSlipRule slipRule;
    RunLookBack runLookBack;
};

}  // namespace tessora
