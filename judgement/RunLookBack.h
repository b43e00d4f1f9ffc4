#pragma once

#include "judgement/AutoSwitchDecision.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessora {

class AutoSwitchEngine;
class LearnedDictionary;
class SystemInputSourceProvider;
class WordLanguageScorer;

// When a word moves to another layout, the words typed just before it in the same run were
// typed in the same wrong layout more often than not: a short one (ща for of) is a word of
// both layouts and could not tell on its own. Once the word after it shows the language,
// such a word moves too when its conversion reads clearly better in that language.
//
// Holds no mutable state.
class RunLookBack {
public:
    // The conversion must beat the typed word's score by this much.
    static constexpr double requiredScoreGain = 1.0;

    // The collaborators must outlive the look-back.
    RunLookBack(const AutoSwitchEngine& engine, const SystemInputSourceProvider& inputSources,
                const WordLanguageScorer& scorer, const LearnedDictionary& learned);

    // The earlier word converted into the decision's target layout, or none when it stays.
    std::optional<std::string> convertedAlong(std::string_view word, const AutoSwitchDecision& decision) const;
    // The punctuation typed just before the word, when its keys type opening quotes or
    // brackets on the target layout (@ is " on the Russian one); none when it stays.
    std::optional<std::string> openingAlong(std::string_view opening, const AutoSwitchDecision& decision) const;

private:
    const AutoSwitchEngine& engine_;
    const SystemInputSourceProvider& inputSources_;
    const WordLanguageScorer& scorer_;
    const LearnedDictionary& learned_;
};

}  // namespace tessora
