#include "judgement/AutoSwitchEngine.h"

#include "judgement/LearnedDictionary.h"
#include "judgement/Lexicons.h"
#include "judgement/WordLanguageScorer.h"
#include "judgement/WordShape.h"
#include "layouts/LanguageCodes.h"
#include "layouts/LayoutConverter.h"
#include "layouts/SystemInputSourceProvider.h"
#include "support/Clock.h"
#include "support/GraphemeCursor.h"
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
constexpr std::size_t spelledLetters = 3;
// Identifiers, command and package names are no words of either language, and their
// conversions reach rich-table margins of 4 and more: measured on the names in /usr/bin,
// Debian's packages and C headers, nine in ten of the ones that converted stayed under
// 4.3, or under 2.0 above the typed name's own margin. Three in four unknown held-out words
// typed in the wrong layout clear both.
constexpr double unknownMarginFloor = 4.3;
constexpr double unknownMarginGain = 2.0;

std::string_view withoutFirstCharacters(std::string_view text, std::size_t count) {
    GraphemeCursor cursor(text);
    std::size_t start = 0;
    for (std::size_t taken = 0; taken < count; ++taken) {
        const auto character = cursor.next();
        if (!character) return {};
        start = static_cast<std::size_t>(character->data() - text.data()) + character->size();
    }
    return text.substr(start);
}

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

std::optional<AutoSwitchDecision> AutoSwitchEngine::decide(std::string_view word, RunContext run) const {
    return judge(word, run).decision;
}

AutoSwitchJudgement AutoSwitchEngine::judge(std::string_view word, RunContext run) const {
    const auto source = converter_.layoutProvider().currentLayout();
    if (!source) {
        logger().debug("autoSwitch: no current layout");
        return {.decision = std::nullopt, .rejection = SwitchRejection::noCurrentLayout};
    }
    return judge(word, run, *source);
}

AutoSwitchJudgement AutoSwitchEngine::judge(std::string_view word, RunContext run,
                                            const KeyboardInputSourceInfo& source) const {
    if (hasState(learned_, word, source.primaryLanguage, DictionaryWordState::neverTouch)) {
        return {.decision = std::nullopt, .rejection = SwitchRejection::pinnedWord};
    }
    if (const auto words = WordShape::slashedWords(word); words.size() > 1) return judgeTogether(words, source);
    if (!WordShape::isCandidateWord(word)) {
        return {.decision = std::nullopt, .rejection = SwitchRejection::notCandidate};
    }
    // The key of a quote or bracket types a letter on the other layout, so such a word
    // converts into something that may look like a word: the word inside decides.
    const std::string_view opened = WordShape::stripOpeningPunctuation(word);
    if (opened.size() < word.size() && isOwnWord(opened, source.primaryLanguage)) {
        return {.decision = std::nullopt, .rejection = SwitchRejection::openedWord};
    }
    if (const SwitchRejection why = contextRejection(word, run, source); why != SwitchRejection::none) {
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
        if (outOfTime(t0)) return {.decision = std::nullopt, .rejection = SwitchRejection::outOfTime};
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

// Words run together at slashes, the Russian full stop on the Latin keys (Ghbdtn/Rfr typed
// for Привет.Как), move together when each of them moves to the same layout on its own: one
// typed right among them keeps them all as typed, as in a path or an address. Each is read
// as a word that more follows, so that a single letter (b/c) stays.
AutoSwitchJudgement AutoSwitchEngine::judgeTogether(const std::vector<std::string_view>& words,
                                                    const KeyboardInputSourceInfo& source) const {
    std::optional<AutoSwitchDecision> joined;
    for (const std::string_view word : words) {
        AutoSwitchJudgement part = judge(word, RunContext{.previousWord = {}, .continues = true}, source);
        const bool together = part.decision && (!joined || part.decision->targetLayout.id == joined->targetLayout.id);
        if (!together) return {.decision = std::nullopt, .rejection = SwitchRejection::notCandidate};
        if (!joined) {
            joined = std::move(part.decision);
            continue;
        }
        joined->original += part.decision->original;
        joined->converted += part.decision->converted;
    }
    return {.decision = std::move(joined), .rejection = SwitchRejection::none};
}

AutoSwitchEngine::Candidate AutoSwitchEngine::evaluate(std::string_view word, const KeyboardInputSourceInfo& source,
                                                       const KeyboardInputSourceInfo& target, double typedScore) const {
    const auto rejected = [](SwitchRejection why) {
        return Candidate{.decision = std::nullopt, .rank = 0, .rejection = why};
    };
    const std::string_view language = target.primaryLanguage;

    const auto maps = inputSources_.characterMaps(source, target);
    const std::string mapped = LayoutConverter::mapCharacters(word, maps->aToB, capsLockOn());
    std::string converted =
        WordShape::withCarriedShiftUndone(word, LayoutConverter::restoreTrailingPunctuation(word, mapped));
    if (converted == word) return rejected(SwitchRejection::unchanged);
    if (WordShape::letterCount(converted) == 0) return rejected(SwitchRejection::noLetters);
    // The key of a letter may type a quote or bracket on the target layout ("We typed as
    // ЭЦу): the conversion is read without it.
    const std::string_view opened = WordShape::stripOpeningPunctuation(converted);
    const bool domain = WordShape::looksLikeDomain(converted);
    if (!WordShape::isCleanConversion(opened, word) && !domain) return rejected(SwitchRejection::notClean);
    // A capital inside the conversion that the typed word lacks is a shifted mark typed as a
    // letter (https: gives реезыЖ, std::vector ыевЖЖмусещк): code or punctuation, no word.
    if (hasInnerCapital(opened) && !hasInnerCapital(word)) return rejected(SwitchRejection::notClean);
    // Letter keys of one layout are full stops on the other, so long words convert into
    // strings shaped like domain names.
    if (domain && (isRecognised(word, source.primaryLanguage) ||
                   scorer_.isSpelledAcceptably(word, source.primaryLanguage))) {
        return rejected(SwitchRejection::wordNotDomain);
    }

    const auto state = learned_.state(opened, language);
    if (state == DictionaryWordState::neverTouch) return rejected(SwitchRejection::pinnedConversion);
    bool vouched = state == DictionaryWordState::learned;
    if (!vouched) {
        vouched = isAbbreviation(opened, language);
        // Shift held over the quote key and the next one capitalises both (ЭЦу for "We).
        const std::size_t quoteKeys = Unicode::graphemeCount(converted) - Unicode::graphemeCount(opened);
        if (hasInnerCapital(withoutFirstCharacters(word, quoteKeys)) && !vouched) {
            return rejected(SwitchRejection::innerCapital);
        }
    }
    const std::string_view core = WordShape::stripTrailingNonLetters(opened);
    const bool known = isKnownWord(core, language);
    if (!vouched && !known && Unicode::graphemeCount(word) < shortWordCharacters) {
        return rejected(SwitchRejection::shortAndUnknown);
    }
    // Behind a quote or bracket, on either side, the letters are few and the symbol scores
    // badly: only a word is evidence there.
    const bool punctuated =
        opened.size() < converted.size() || WordShape::stripOpeningPunctuation(word).size() < word.size();
    if (punctuated && !vouched && !known && !scorer_.isSpelledAcceptably(core, language)) {
        return rejected(SwitchRejection::openedWord);
    }

    const double convertedScore = scorer_.score(opened, language);
    const auto margin = scorer_.ngramMargin(opened, language, marginMinimumLetters);
    const bool evidence =
        !margin || *margin > marginEvidence || scorer_.isSpelledAcceptably(opened, language) || domain;
    if (!evidence || convertedScore <= lowestAcceptableScore) return rejected(SwitchRejection::noEvidence);
    if (!vouched && !known && !domain) {
        const SwitchRejection why = unknownRejection(word, opened, source.primaryLanguage, language);
        if (why != SwitchRejection::none) return rejected(why);
    }

    const SwitchRejection why =
        verdict(word, opened, source, language, convertedScore, typedScore, vouched, known);
    if (why != SwitchRejection::none) return rejected(why);
    return {.decision = AutoSwitchDecision{std::string(word), std::move(converted), source, target},
            .rank = convertedScore,
            .rejection = SwitchRejection::none};
}

SwitchRejection AutoSwitchEngine::verdict(std::string_view word, std::string_view converted,
                                          const KeyboardInputSourceInfo& source, std::string_view targetLanguage,
                                          double convertedScore, double typedScore, bool vouched,
                                          bool known) const {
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
    // A spelled typed word (між, whose keys type vs;) stays unless the conversion is a known
    // word that reads clearly better (еру, the): a conversion only spelled too (keg, луп)
    // may be a word, but so is what was typed. A spelled conversion (Mrs.) must read
    // clearly better.
    const bool clearlyBetter = convertedScore - typedScore >= requiredScoreGain;
    const bool givesWay = clearlyBetter && (known || vouched);
    const bool typedStands = recognised || (isOwnWord(word, language) && !givesWay);
    const bool convertedIsWord = known || vouched || (clearlyBetter && isOwnWord(converted, targetLanguage));
    return !typedStands && convertedIsWord ? SwitchRejection::none : SwitchRejection::shortVerdict;
}

// A letter or two reads as a word in either layout (C, J, vs; с, и, из), and some longer
// words too (руку, here), so the words around them decide: a single letter not ended by a
// sentence mark waits for the word after it, which takes it along when it moves, and a
// short word or a word of the layout's own language after a word of that language stays.
SwitchRejection AutoSwitchEngine::contextRejection(std::string_view word, RunContext run,
                                                   const KeyboardInputSourceInfo& source) const {
    const std::size_t length = Unicode::graphemeCount(WordShape::stripTrailingNonLetters(word));
    if (length == 1 && run.continues) return SwitchRejection::singleLetter;
    const std::string_view language = source.primaryLanguage;
    if (run.previousWord.empty() || !isOwnWord(run.previousWord, language)) return SwitchRejection::none;
    return length < shortWordCharacters || isOwnWord(word, language) ? SwitchRejection::inOwnRun
                                                                       : SwitchRejection::none;
}

// The speller splits at punctuation and passes many two-letter strings (kt, jh): it speaks
// only for one plain word of three letters or more ([kt,f is no word).
bool AutoSwitchEngine::isOwnWord(std::string_view word, std::string_view language) const {
    const std::string_view core = WordShape::stripTrailingNonLetters(WordShape::stripOpeningPunctuation(word));
    if (WordShape::endsInLetterKeySymbol(word)) return false;
    if (isRecognised(core, language)) return true;
    const bool plain = WordShape::wordCharacterCount(core) == Unicode::graphemeCount(core);
    return plain && WordShape::letterCount(core) >= spelledLetters && scorer_.isSpelledAcceptably(core, language);
}

// Всё typed as Dc` is no "Dc" followed by a backquote.
bool AutoSwitchEngine::isRecognised(std::string_view word, std::string_view language) const {
    const std::string_view core = WordShape::stripTrailingNonLetters(word);
    if (core.empty() || WordShape::endsInLetterKeySymbol(word)) return false;
    return isKnownWord(core, language) || isAbbreviation(core, language) ||
           hasState(learned_, core, language, DictionaryWordState::learned);
}

// A conversion no list or speller of its language knows is someone else's word, or no
// word at all unless the tables speak up loudly for it.
SwitchRejection AutoSwitchEngine::unknownRejection(std::string_view word, std::string_view converted,
                                                   std::string_view sourceLanguage,
                                                   std::string_view targetLanguage) const {
    if (!isUnknown(converted, targetLanguage)) return SwitchRejection::none;
    if (isKindredWord(converted, targetLanguage)) return SwitchRejection::kindredWord;
    if (isUnknown(word, sourceLanguage) && !tablesVouch(word, converted, sourceLanguage, targetLanguage)) {
        return SwitchRejection::unknownToUnknown;
    }
    return SwitchRejection::none;
}

// Unknown only where a spell checker could have known it: without one, the tables are all
// there is to go on.
bool AutoSwitchEngine::isUnknown(std::string_view word, std::string_view language) const {
    const std::string_view core = WordShape::stripTrailingNonLetters(WordShape::stripOpeningPunctuation(word));
    return scorer_.spellCheckerLanguage(language) && !isRecognised(core, language) &&
           !scorer_.isSpelledAcceptably(core, language);
}

// Russian and Ukrainian share most letters and much of their trigrams: a word the other
// one spells and this one does not (привет on the Ukrainian layout) belongs to the other.
bool AutoSwitchEngine::isKindredWord(std::string_view word, std::string_view language) const {
    const std::string_view core = WordShape::stripTrailingNonLetters(WordShape::stripOpeningPunctuation(word));
    for (const std::string& kindred : WordLanguageScorer::kindredLanguages(language)) {
        if (scorer_.isSpelledAcceptably(core, kindred)) return true;
    }
    return false;
}

bool AutoSwitchEngine::tablesVouch(std::string_view word, std::string_view converted, std::string_view sourceLanguage,
                                   std::string_view targetLanguage) const {
    const auto convertedMargin = scorer_.richMargin(converted, targetLanguage);
    if (!convertedMargin) return true;
    // Capitals typed are an acronym's, and acronyms are letters picked, not spelled.
    const std::string letters = WordShape::letters(word);
    if (WordShape::letterCount(letters) > 1 && Unicode::toUpper(letters) == letters) return false;
    const double typedMargin = scorer_.richMargin(word, sourceLanguage).value_or(0);
    return *convertedMargin >= unknownMarginFloor && *convertedMargin - typedMargin >= unknownMarginGain;
}

bool AutoSwitchEngine::hasInnerCapital(std::string_view word) const {
    return !capsLockOn() && WordShape::hasInnerCapital(word);
}

// Each conversion costs a spell check and a scoring; the check between them bounds the wait.
bool AutoSwitchEngine::outOfTime(double start) const {
    if (!timeBudget_) return false;
    const double spent = clock_.now() - start;
    if (spent <= *timeBudget_) return false;
    logger().error("decision given up after {} ms", static_cast<long>(spent * 1000));
    return true;
}

void AutoSwitchEngine::reportStall(double t0, double t1, double t2) const {
    logger().error("decision stalled: layouts {} ms, spelling {} ms", static_cast<long>((t1 - t0) * 1000),
                   static_cast<long>((t2 - t1) * 1000));
}

}  // namespace tessora
