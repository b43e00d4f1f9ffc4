#include "judgement/AutoSwitchEngine.h"

#include "judgement/LearnedDictionary.h"
#include "judgement/Lexicons.h"
#include "judgement/WordLanguageScorer.h"
#include "judgement/WordShape.h"
#include "layouts/LayoutConverter.h"
#include "layouts/SystemInputSourceProvider.h"
#include "support/Clock.h"
#include "support/Logger.h"
#include "support/Unicode.h"

#include <vector>

namespace tessora {

namespace {

// A conversion must beat the typed word by this much to be taken on score alone.
constexpr double requiredScoreGain = 1.0;
// A conversion scoring this or less is no word of its language.
constexpr double lowestAcceptableScore = -2.0;
// An ordinary-table margin at or below this is no evidence of a word.
constexpr double marginEvidence = 0.001;
constexpr std::size_t marginMinimumLetters = 3;
constexpr std::size_t shortWordCharacters = 3;
constexpr std::size_t spelledInsideLetters = 3;

bool hasState(const LearnedDictionary& learned, std::string_view word, std::string_view language,
              DictionaryWordState state) {
    return learned.state(word, language) == state;
}

}  // namespace

struct AutoSwitchEngine::Candidate {
    std::optional<AutoSwitchDecision> decision;
    double rank = 0;
    SwitchRejection rejection = SwitchRejection::none;
};

AutoSwitchEngine::AutoSwitchEngine(const LayoutConverter& converter, const SystemInputSourceProvider& inputSources,
                                   const WordLanguageScorer& scorer, const LearnedDictionary& learned,
                                   const Clock& clock, std::function<bool()> isCapsLockOn)
    : converter_(converter),
      inputSources_(inputSources),
      scorer_(scorer),
      learned_(learned),
      clock_(clock),
      isCapsLockOn_(std::move(isCapsLockOn)) {}

std::optional<AutoSwitchDecision> AutoSwitchEngine::decide(std::string_view word,
                                                           std::string_view previousWord) const {
    return judge(word, previousWord).decision;
}

AutoSwitchJudgement AutoSwitchEngine::judge(std::string_view word, std::string_view previousWord) const {
    const auto source = converter_.layoutProvider().currentLayout();
    if (!source) {
        logger().debug("autoSwitch: no current layout");
        return {.decision = std::nullopt, .rejection = SwitchRejection::noCurrentLayout};
    }
    return judge(word, previousWord, *source);
}

AutoSwitchJudgement AutoSwitchEngine::judge(std::string_view word, std::string_view previousWord,
                                            const KeyboardInputSourceInfo& source) const {
    if (!WordShape::isCandidateWord(word)) {
        return {.decision = std::nullopt, .rejection = SwitchRejection::notCandidate};
    }
    if (hasState(learned_, word, source.primaryLanguage, DictionaryWordState::neverTouch)) {
        return {.decision = std::nullopt, .rejection = SwitchRejection::pinnedWord};
    }
    // The key of a quote or bracket types a letter on the other layout, so such a word
    // converts into something that may look like a word: the word inside decides. The
    // spell checker passes many two-letter strings (kt, jh), so it speaks for longer ones.
    const std::string_view opened = WordShape::stripOpeningPunctuation(word);
    const std::string_view inside = WordShape::stripTrailingNonLetters(opened);
    if (opened.size() < word.size() &&
        (isRecognised(opened, source.primaryLanguage) ||
         (WordShape::letterCount(inside) >= spelledInsideLetters &&
          scorer_.isSpelledAcceptably(inside, source.primaryLanguage)))) {
        return {.decision = std::nullopt, .rejection = SwitchRejection::openedWord};
    }
    if (const SwitchRejection why = contextRejection(word, previousWord, source); why != SwitchRejection::none) {
        return {.decision = std::nullopt, .rejection = why};
    }

    const double t0 = clock_.now();
    std::vector<KeyboardInputSourceInfo> candidates = inputSources_.selectableLayouts();
    std::erase_if(candidates, [&source](const KeyboardInputSourceInfo& layout) { return layout.id == source.id; });
    const double t1 = clock_.now();
    if (candidates.empty()) return {.decision = std::nullopt, .rejection = SwitchRejection::noOtherLayout};

    const double typedScore = scorer_.score(word, source.primaryLanguage);
    const double t2 = clock_.now();
    if (t2 - t0 > stallSeconds) reportStall(t0, t1, t2);

    AutoSwitchJudgement best;
    double bestRank = 0;
    for (const KeyboardInputSourceInfo& target : candidates) {
        Candidate candidate = evaluate(word, source, target, typedScore);
        if (!candidate.decision) {
            if (!best.decision) best.rejection = candidate.rejection;
            continue;
        }
        if (!best.decision || candidate.rank > bestRank) {
            best = {.decision = std::move(candidate.decision), .rejection = SwitchRejection::none};
            bestRank = candidate.rank;
        }
    }
    return best;
}

AutoSwitchEngine::Candidate AutoSwitchEngine::evaluate(std::string_view word, const KeyboardInputSourceInfo& source,
                                                       const KeyboardInputSourceInfo& target, double typedScore) const {
    const auto rejected = [](SwitchRejection why) {
        return Candidate{.decision = std::nullopt, .rank = 0, .rejection = why};
    };
    const std::string_view language = target.primaryLanguage;

    const auto maps = inputSources_.characterMaps(source, target);
    std::string converted =
        LayoutConverter::restoreTrailingPunctuation(word, LayoutConverter::mapCharacters(word, maps->aToB));
    if (converted == word) return rejected(SwitchRejection::unchanged);
    if (WordShape::letterCount(converted) == 0) return rejected(SwitchRejection::noLetters);
    const bool domain = WordShape::looksLikeDomain(converted);
    if (!WordShape::isCleanConversion(converted, word) && !domain) return rejected(SwitchRejection::notClean);
    // Letter keys of one layout are full stops on the other, so long words convert into
    // strings shaped like domain names.
    if (domain && (isRecognised(word, source.primaryLanguage) ||
                   scorer_.isSpelledAcceptably(word, source.primaryLanguage))) {
        return rejected(SwitchRejection::wordNotDomain);
    }

    const auto state = learned_.state(converted, language);
    if (state == DictionaryWordState::neverTouch) return rejected(SwitchRejection::pinnedConversion);
    bool vouched = state == DictionaryWordState::learned;
    if (!vouched) {
        vouched = isAbbreviation(converted, language);
        if (hasInnerCapital(word) && !vouched) return rejected(SwitchRejection::innerCapital);
    }
    const bool known = isKnownWord(WordShape::stripTrailingNonLetters(converted), language);
    if (!vouched && !known && Unicode::graphemeCount(word) < shortWordCharacters) {
        return rejected(SwitchRejection::shortAndUnknown);
    }

    const double convertedScore = scorer_.score(converted, language);
    const auto margin = scorer_.ngramMargin(converted, language, marginMinimumLetters);
    const bool evidence =
        !margin || *margin > marginEvidence || scorer_.isSpelledAcceptably(converted, language) || domain;
    if (!evidence || convertedScore <= lowestAcceptableScore) return rejected(SwitchRejection::noEvidence);

    const SwitchRejection why = verdict(word, converted, source, convertedScore, typedScore, vouched, known);
    if (why != SwitchRejection::none) return rejected(why);
    return {.decision = AutoSwitchDecision{std::string(word), std::move(converted), source, target},
            .rank = convertedScore,
            .rejection = SwitchRejection::none};
}

SwitchRejection AutoSwitchEngine::verdict(std::string_view word, std::string_view converted,
                                          const KeyboardInputSourceInfo& source, double convertedScore,
                                          double typedScore, bool vouched, bool known) const {
    const std::string_view language = source.primaryLanguage;
    if (WordShape::isCapitalsToShortWord(word, converted)) {
        const bool typedIsWord =
            isAbbreviation(word, language) || hasState(learned_, word, language, DictionaryWordState::learned);
        return !typedIsWord && vouched ? SwitchRejection::none : SwitchRejection::capitalsVerdict;
    }
    const bool recognised = isRecognised(word, language);
    if (WordShape::wordCharacterCount(converted) > shortWordCharacters) {
        const bool accepted = (!recognised && known) || WordShape::looksLikeDomain(converted) ||
                              convertedScore - typedScore >= requiredScoreGain;
        return accepted ? SwitchRejection::none : SwitchRejection::longVerdict;
    }
    return !recognised && (known || vouched) ? SwitchRejection::none : SwitchRejection::shortVerdict;
}

// A letter or two reads as a word in either layout (C, J, vs; с, и, из), so the words
// around it decide: a single letter waits for the word after it, which takes it along when
// it moves, and a short word after a word of its own language stays in that language.
SwitchRejection AutoSwitchEngine::contextRejection(std::string_view word, std::string_view previousWord,
                                                   const KeyboardInputSourceInfo& source) const {
    if (WordShape::letterCount(word) == 1) return SwitchRejection::singleLetter;
    const bool shortWord = Unicode::graphemeCount(WordShape::stripTrailingNonLetters(word)) < shortWordCharacters;
    if (shortWord && !previousWord.empty() && isRecognised(previousWord, source.primaryLanguage)) {
        return SwitchRejection::shortInOwnRun;
    }
    return SwitchRejection::none;
}

bool AutoSwitchEngine::isRecognised(std::string_view word, std::string_view language) const {
    const std::string_view core = WordShape::stripTrailingNonLetters(word);
    if (core.empty()) return false;
    return isKnownWord(core, language) || isAbbreviation(core, language) ||
           hasState(learned_, core, language, DictionaryWordState::learned);
}

bool AutoSwitchEngine::hasInnerCapital(std::string_view word) const {
    const bool capsLock = isCapsLockOn_ && isCapsLockOn_();
    return !capsLock && WordShape::hasInnerCapital(word);
}

void AutoSwitchEngine::reportStall(double t0, double t1, double t2) const {
    logger().error("decision stalled: layouts {} ms, spelling {} ms", static_cast<long>((t1 - t0) * 1000),
                   static_cast<long>((t2 - t1) * 1000));
}

}  // namespace tessora
