#pragma once

#include "judgement/AutoSwitchDecision.h"
#include "layouts/KeyboardInputSourceInfo.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace tessora {

class Clock;
class LayoutConverter;
class LearnedDictionary;
class SystemInputSourceProvider;
class WordLanguageScorer;

// Why a finished word is left alone: the first rule that stopped it.
enum class SwitchRejection {
    none,              // there is a decision
    noCurrentLayout,   // no selectable layout is current
    notCandidate,      // digits, symbols, no letter, or a domain name
    pinnedWord,        // the typed word is never to be touched
    openedWord,        // after opening quotes or brackets, a word of its own layout
    noOtherLayout,     // nothing to convert into
    unchanged,         // the conversion is the word itself
    noLetters,         // the conversion has no letter
    notClean,          // the conversion is not a word
    wordNotDomain,     // the conversion looks like a domain, but the typed word is a word
    pinnedConversion,  // the conversion is never to be produced
    innerCapital,      // a name like iPhone whose conversion is no abbreviation
    singleLetter,      // one letter the word after it decides
    inOwnRun,          // short or a word of its own, after a word of the layout's own language
    shortAndUnknown,   // under three characters, and the conversion is no known word
    noEvidence,        // the conversion looks no better than random letters
    unknownToUnknown,  // neither word is known, and the tables do not speak up loud enough
    kindredWord,       // the conversion is a word of another language of its script, not its own
    capitalsVerdict,   // capitals typed, and the conversion is not vouched for
    longVerdict,       // the conversion does not score clearly higher
    shortVerdict,      // the typed word is a word of its own, or the conversion is unknown
    outOfTime,         // the decision would have taken longer than its budget
};

// Where a finished word stands among the words typed with it.
struct RunContext {
    std::string_view previousWord{};  // the word just before it in the same run; empty for none
    // A space or a joining symbol ended it (not a sentence mark or Return), so the word
    // after it may still tell what it is.
    bool continues = false;
};

// The answer with its reason. For several candidate layouts the reason is the last one's.
struct AutoSwitchJudgement {
    std::optional<AutoSwitchDecision> decision{};
    SwitchRejection rejection = SwitchRejection::none;
};

// Was a finished word typed in the wrong layout, and into which layout does it belong? The
// word is converted into every other selectable layout; conversions that are not clean
// words, and words that must never be rewritten (digits, domain names, abbreviations,
// mixed-case names, pinned words, known short words), are refused; the rest are compared
// by score, and the best conversion wins (the first listed on equal ranks).
//
// Holds no mutable state; reads the layouts, lexicons, dictionary and tables afresh.
class AutoSwitchEngine {
public:
    // Above this many seconds between reading the layouts and scoring the typed word, a
    // decision is reported as stalled.
    static constexpr double stallSeconds = 0.05;

    // The collaborators must outlive the engine. isCapsLockOn may be empty where the
    // platform cannot tell: Caps Lock then counts as off.
    AutoSwitchEngine(const LayoutConverter& converter, const SystemInputSourceProvider& inputSources,
                     const WordLanguageScorer& scorer, const LearnedDictionary& learned, const Clock& clock,
                     std::function<bool()> isCapsLockOn = {});

    // The decision for a word just finished in the current layout.
    std::optional<AutoSwitchDecision> decide(std::string_view word, RunContext run = {}) const;
    // The same, with the reason when there is no decision.
    AutoSwitchJudgement judge(std::string_view word, RunContext run = {}) const;

    // Where the user's keys wait on the decision (inside the input method framework, whose
    // every key waits on the addon), one that runs past this many seconds is given up
    // and the word left as typed. None answers however long it takes.
    void setTimeBudget(std::optional<double> seconds) { timeBudget_ = seconds; }

    // The typed word is a word of its own language: known, an abbreviation or learned.
    bool isRecognised(std::string_view word, std::string_view language) const;
    // An inner capital as WordShape sees it, unless Caps Lock is on.
    bool hasInnerCapital(std::string_view word) const;
    // As the keys last reported it: a word is judged on the key that ended it.
    bool capsLockOn() const { return isCapsLockOn_ && isCapsLockOn_(); }

private:
    struct Candidate;
    AutoSwitchJudgement judge(std::string_view word, RunContext run, const KeyboardInputSourceInfo& source) const;
    SwitchRejection contextRejection(std::string_view word, RunContext run,
                                     const KeyboardInputSourceInfo& source) const;
    AutoSwitchJudgement judgeTogether(const std::vector<std::string_view>& words,
                                      const KeyboardInputSourceInfo& source) const;
    Candidate evaluate(std::string_view word, const KeyboardInputSourceInfo& source,
                       const KeyboardInputSourceInfo& target, double typedScore) const;
    SwitchRejection verdict(std::string_view word, std::string_view converted, const KeyboardInputSourceInfo& source,
                            std::string_view targetLanguage, double convertedScore, double typedScore, bool vouched,
                            bool known) const;
    SwitchRejection unknownRejection(std::string_view word, std::string_view converted,
                                     std::string_view sourceLanguage, std::string_view targetLanguage) const;
    bool isUnknown(std::string_view word, std::string_view language) const;
    // Recognised, or spelled with three letters or more (short strings pass the speller easily).
    bool isOwnWord(std::string_view word, std::string_view language) const;
    bool isKindredWord(std::string_view word, std::string_view language) const;
    bool tablesVouch(std::string_view word, std::string_view converted, std::string_view sourceLanguage,
                     std::string_view targetLanguage) const;
    void reportStall(double t0, double t1, double t2) const;
    bool outOfTime(double start) const;

    const LayoutConverter& converter_;
    const SystemInputSourceProvider& inputSources_;
    const WordLanguageScorer& scorer_;
    const LearnedDictionary& learned_;
    const Clock& clock_;
    std::function<bool()> isCapsLockOn_;
    std::optional<double> timeBudget_;
};

}  // namespace tessora
