#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

class CharacterNGramModel;
class LearnedDictionary;
class SpellChecker;

// The evidence behind one score, for whoever has to understand a verdict.
struct ScoreParts {
    // Whether the word could be graded at all; anything but fits is a whole score.
    enum class Alphabet { fits, neitherScript, noLetters, foreignLetter, misplacedSymbol };
    enum class Spelling { learned, abbreviation, accepted, rejected, noSpellChecker };

    std::string word;  // lower-cased
    double score = 0;
    Alphabet alphabet = Alphabet::fits;
    // Two or more for a hyphenated word, whose score is their mean; nothing below is set then.
    std::vector<ScoreParts> parts{};
    // How far the word's mean trigram log-probability rises above the floor of the table it
    // was graded with (the rich one, else the ordinary one); none without a table.
    std::optional<double> ngramMargin{};
    double ngram = 0;  // the n-gram (or, without a table, pronounceability) component
    Spelling spelling = Spelling::noSpellChecker;
    std::optional<std::string> spellCheckerLanguage{};
    double acceptance = 0;  // the component the spelling gives
};

// How well a word belongs to a language: one number, higher for a better fit, from the
// word's alphabet, its letter trigrams (or a pronounceability test without a table) and
// whether the spell checker, the learned dictionary or the abbreviation list accepts it.
//
// Holds no mutable state: the spell checker's languages are read once, at construction.
// Safe to use from several threads at once, as its collaborators are.
class WordLanguageScorer {
public:
    enum class Script { latin, cyrillic, neither };

    // The collaborators must outlive the scorer.
    WordLanguageScorer(const SpellChecker& spellChecker, CharacterNGramModel& ngram, const LearnedDictionary& learned);

    // The language is a code as layouts report it ("en", "ru-RU").
    double score(std::string_view word, std::string_view language) const;
    // The same score with its evidence.
    ScoreParts explain(std::string_view word, std::string_view language) const;
    // The word's mean log-probability above the floor of the ordinary table, at least 0;
    // none for fewer than minimumLetters letters or without an ordinary table.
    std::optional<double> ngramMargin(std::string_view word, std::string_view language,
                                      std::size_t minimumLetters) const;
    // The word's mean log-probability above the floor of the table score grades with (the
    // rich one, else the ordinary one), at least 0; none without a table.
    std::optional<double> richMargin(std::string_view word, std::string_view language) const;
    // The spelling half of score: learned, an abbreviation, or accepted by the spell checker.
    bool isSpelledAcceptably(std::string_view word, std::string_view language) const;

    // Loads what scoring the language reads (its tables and spell-checker dictionary), so
    // that the first word does not wait for them.
    void prepare(std::string_view language) const;

    static Script scriptOf(std::string_view language);
    // The other languages with tables written in the same script (uk for ru, ru for uk).
    static std::vector<std::string> kindredLanguages(std::string_view language);
    // The first available language that is the code itself or the code followed by a
    // region, compared without case and with "-" and "_" alike (en finds en_US, en-US too).
    std::optional<std::string> spellCheckerLanguage(std::string_view language) const;
    // The fallback without a table: a vowel, no run of five consonants, and for Cyrillic
    // no leading soft or hard sign. Words of fewer than three letters pass.
    static bool isPlausible(std::string_view letters, Script script);

    const std::vector<std::string>& availableLanguages() const { return availableLanguages_; }

private:
    double grade(std::string_view word, std::string_view language, ScoreParts* parts) const;
    double gradeHyphenated(const std::vector<std::string_view>& hyphenParts, std::string_view language,
                           ScoreParts* parts) const;
    double ngramComponent(std::string_view letters, std::string_view language, Script script, ScoreParts* parts) const;
    ScoreParts::Spelling spelling(std::string_view word, std::string_view lowered, std::string_view language,
                                  std::optional<std::string>* checkedIn = nullptr) const;

    const SpellChecker& spellChecker_;
    CharacterNGramModel& ngram_;
    const LearnedDictionary& learned_;
    std::vector<std::string> availableLanguages_;
    std::vector<std::string> comparableLanguages_;  // the same, as the lookup compares them
};

}  // namespace tessora
