/*
 * Decides whether text typed just before a converted word should follow it into the target layout.
 * A whole word passes cheap shape and dictionary checks first, then is mapped key by key, and the
 * result must pass checks of its own before the two scores are compared. Opening punctuation takes
 * a shorter path that needs only the character maps. Both paths return no value when the text
 * should stay as typed.
 */
#include "judgement/RunLookBack.h"

#include "judgement/AutoSwitchEngine.h"
#include "judgement/LearnedDictionary.h"
#include "judgement/WordLanguageScorer.h"
#include "judgement/WordShape.h"
#include "layouts/LayoutConverter.h"
#include "layouts/SystemInputSourceProvider.h"

namespace tessora {

RunLookBack::RunLookBack(const AutoSwitchEngine& engine, const SystemInputSourceProvider& inputSources,
                         const WordLanguageScorer& scorer, const LearnedDictionary& learned)
    : engine_(engine), inputSources_(inputSources), scorer_(scorer), learned_(learned) {}

std::optional<std::string> RunLookBack::convertedAlong(std::string_view word,
                                                       const AutoSwitchDecision& decision) const {
    const std::string_view sourceLanguage = decision.sourceLayout.primaryLanguage;
    const std::string_view targetLanguage = decision.targetLayout.primaryLanguage;
    // An empty word or one without letters ends here, before any maps are fetched.
    if (!WordShape::isCandidateWord(word) || engine_.hasInnerCapital(word)) return std::nullopt;
    if (learned_.state(word, sourceLanguage) == DictionaryWordState::neverTouch) return std::nullopt;
    const auto maps = inputSources_.characterMaps(decision.sourceLayout, decision.targetLayout);
    if (!maps) return std::nullopt;

    const std::string mapped = LayoutConverter::mapCharacters(word, maps->aToB, engine_.capsLockOn());
    std::string converted = LayoutConverter::restoreTrailingPunctuation(word, mapped);
    if (converted == word || WordShape::letterCount(converted) == 0) return std::nullopt;
    if (!WordShape::isCleanConversion(converted, word)) return std::nullopt;
    // The learned dictionary can veto either side: the typed word in the source language above,
    // its conversion in the target language here.
    if (learned_.state(converted, targetLanguage) == DictionaryWordState::neverTouch) return std::nullopt;
    // The spelling check gets the conversion without its tail, so "hello," is looked up as
    // "hello"; recognition and scoring get it whole.
    const std::string_view core = WordShape::stripTrailingNonLetters(converted);
    if (!engine_.isRecognised(converted, targetLanguage) && !scorer_.isSpelledAcceptably(core, targetLanguage)) {
        return std::nullopt;
    }
    const double gain = scorer_.score(converted, targetLanguage) - scorer_.score(word, sourceLanguage);
    // A gain of exactly 1.0 passes; 2.4 against 1.5 gains only 0.9, and the word stays.
    if (gain < requiredScoreGain) return std::nullopt;
    return converted;
}

std::optional<std::string> RunLookBack::openingAlong(std::string_view opening,
                                                    const AutoSwitchDecision& decision) const {
    if (opening.empty()) return std::nullopt;
    const auto maps = inputSources_.characterMaps(decision.sourceLayout, decision.targetLayout);
    if (!maps) return std::nullopt;
    std::string converted = LayoutConverter::mapCharacters(opening, maps->aToB, engine_.capsLockOn());
    // Nothing left after stripping means that every converted character is an opening quote or
    // bracket; one other character keeps the whole opening as typed.
    const bool opens = WordShape::stripOpeningPunctuation(converted).empty();
    if (!opens || converted == opening) return std::nullopt;
    return converted;
}

}  // namespace tessora
