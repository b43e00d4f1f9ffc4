#include "judgement/LanguageJudgement.h"

#include "support/XdgPaths.h"

namespace tessora {

LanguageJudgement::LanguageJudgement(Keyboard keyboard, LearnedDictionary::Collaborators dictionary,
                                     std::optional<std::filesystem::path> userNGramTables)
    : ngram(XdgPaths::resources(), std::move(userNGramTables)),
      learned(std::move(dictionary)),
      scorer(spellChecker, ngram, learned),
      engine(keyboard.converter, keyboard.inputSources, scorer, learned, keyboard.clock,
             std::move(keyboard.isCapsLockOn)),
      slipRule(keyboard.converter, keyboard.inputSources),
      runLookBack(engine, keyboard.inputSources, scorer, learned) {}

}  // namespace tessora
