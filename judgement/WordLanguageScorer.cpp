/*
 * Scores how well a word fits a language by adding a letter-sequence component to a spelling
 * component. grade is the shared path behind score and explain: it settles at once on an
 * unsupported script, a missing or foreign letter or a misplaced symbol, averages the parts of a
 * hyphenated word, and otherwise sums the two components. The margin and spelling queries reuse
 * the same helpers without the early exits, so their answers can differ in kind from a score. The
 * spell checker's language list is read once, at construction.
 */
#include "judgement/WordLanguageScorer.h"

#include "judgement/CharacterNGramModel.h"
#include "judgement/LearnedDictionary.h"
#include "judgement/Lexicons.h"
#include "judgement/WordShape.h"
#include "layouts/LanguageCodes.h"
#include "platform/SpellChecker.h"
#include "support/GraphemeCursor.h"
#include "support/Unicode.h"

#include <algorithm>

namespace tessora {

namespace {

using Alphabet = ScoreParts::Alphabet;
using Spelling = ScoreParts::Spelling;
using Script = WordLanguageScorer::Script;

// Keyboard symbols that sit on letter keys of the other script: inside a word they mean
// the word was not typed for this language.
constexpr std::string_view misplacedSymbols = "[]{};:\"<>`~\u00A7\u00B1";
constexpr std::string_view latinVowels = "aeiouy";
constexpr std::string_view cyrillicVowels = "аеёєиіїоуыэюя";

// The lowest sum a word without hyphens can reach is -2.0 - 1.5 = -3.5, so a foreign letter at
// -5.0 ranks below any word that gets as far as the sum.
constexpr double foreignLetterScore = -5.0;
constexpr double misplacedSymbolScore = -3.0;
// Serves as both slope and offset in ngramComponent, so changing it leaves the break-even margin
// at 1.
constexpr double ngramWeight = 1.5;
constexpr double plausibleScore = 0.5;
constexpr double implausibleScore = -2.0;
constexpr double acceptedScore = 3.0;
constexpr double rejectedScore = -1.5;
constexpr std::size_t longestConsonantRun = 5;

// Lower-cased and in NFC, so that a decomposed ё is the alphabet's ё.
std::string lowerCased(std::string_view word) {
    return Unicode::normalized(Unicode::toLower(word));
}

// Language names compare without case, and with "-" and "_" alike: a code en-US names the
// dictionary en_US.
std::string comparable(std::string_view language) {
    std::string out = Unicode::toLower(language);
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

// A language with a table is judged against its own alphabet; any other Latin-script
// language against the English one and any other Cyrillic-script one against the Russian.
std::string_view alphabetOf(std::string_view language, Script script) {
    const auto& alphabets = ngramAlphabets();
    if (const auto own = alphabets.find(languageKey(language)); own != alphabets.end()) return own->second;
    // at throws when the key is absent, so the alphabets must keep their "ru" and "en" entries.
    return alphabets.at(script == Script::cyrillic ? "ru" : "en");
}

// A UTF-8 character is found in a string of whole characters only as one of them.
bool contains(std::string_view characters, std::string_view character) {
    return characters.find(character) != std::string_view::npos;
}

bool fitsAlphabet(std::string_view letters, std::string_view alphabet) {
    GraphemeCursor cursor(letters);
    while (const auto letter = cursor.next()) {
        if (!contains(alphabet, *letter)) return false;
    }
    return true;
}

bool hasMisplacedSymbol(std::string_view text) {
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) {
        if (contains(misplacedSymbols, *character)) return true;
    }
    return false;
}

// How far the letters' mean trigram log-probability rises above the table's floor.
double marginAboveFloor(const CharacterNGramTable& table, std::string_view letters) {
    // Clamped at zero, so letters at or below the floor all count as equally unlikely.
    return std::max(0.0, table.averageLogProb(letters) - table.floorLogProb);
}

double acceptanceScore(Spelling spelling) {
    switch (spelling) {
        case Spelling::learned:
        case Spelling::abbreviation:
        case Spelling::accepted: return acceptedScore;
        case Spelling::rejected: return rejectedScore;
        // With no dictionary to ask, the word is neither rewarded nor punished, and the letter
        // sequence decides alone.
        case Spelling::noSpellChecker: return 0;
    }
    return 0;
}

}  // namespace

WordLanguageScorer::WordLanguageScorer(const SpellChecker& spellChecker, CharacterNGramModel& ngram,
                                       const LearnedDictionary& learned)
    : spellChecker_(spellChecker),
      ngram_(ngram),
      learned_(learned),
      availableLanguages_(spellChecker.availableLanguages()) {
    // Kept index for index with availableLanguages_; spellCheckerLanguage matches in one list and
    // returns from the other.
    for (const std::string& language : availableLanguages_) comparableLanguages_.push_back(comparable(language));
}

double WordLanguageScorer::score(std::string_view word, std::string_view language) const {
    return grade(word, language, nullptr);
}

ScoreParts WordLanguageScorer::explain(std::string_view word, std::string_view language) const {
    ScoreParts parts;
    grade(word, language, &parts);
    return parts;
}

// The order of the tests matters: the cheap exits come first, and the n-gram tables and the spell
// checker are reached only by a word whose letters and symbols fit. parts may be null, which means
// that no breakdown is wanted.
double WordLanguageScorer::grade(std::string_view word, std::string_view language, ScoreParts* parts) const {
    const std::string lowered = lowerCased(word);
    // Each return goes through here, so the breakdown's score cannot drift from the returned one.
    const auto settle = [parts](double score, Alphabet alphabet = Alphabet::fits) {
        if (parts) {
            parts->score = score;
            parts->alphabet = alphabet;
        }
        return score;
    };
    // Set before the first exit, so that a breakdown that ends early still carries its word.
    if (parts) parts->word = lowered;

    const Script script = scriptOf(language);
    if (script == Script::neither) return settle(0, Alphabet::neitherScript);
    const std::string letters = WordShape::letters(lowered);
    if (letters.empty()) return settle(0, Alphabet::noLetters);
    // Tests the letters alone, so digits and punctuation never count as foreign.
    if (!fitsAlphabet(letters, alphabetOf(language, script))) {
        return settle(foreignLetterScore, Alphabet::foreignLetter);
    }
    // Trailing non-letters are dropped first: a semicolon after a word is ordinary punctuation,
    // while one between letters points to another layout.
    if (hasMisplacedSymbol(WordShape::stripTrailingNonLetters(lowered))) {
        return settle(misplacedSymbolScore, Alphabet::misplacedSymbol);
    }
    if (lowered.find('-') != std::string::npos) {
        const auto hyphenParts = WordShape::hyphenParts(lowered);
        // The parts are views into lowered, which outlives the call. With fewer than two parts the
        // text is scored below as a single word.
        if (hyphenParts.size() >= 2) return settle(gradeHyphenated(hyphenParts, language, parts));
    }

    const double ngram = ngramComponent(letters, language, script, parts);
    const Spelling verdict = spelling(word, lowered, language, parts ? &parts->spellCheckerLanguage : nullptr);
    if (parts) {
        parts->spelling = verdict;
        parts->acceptance = acceptanceScore(verdict);
    }
    // A margin of 2 gives 1.5 * 2 - 1.5 = 1.5, and an accepted spelling adds 3.0, for a score of
    // 4.5.
    return settle(ngram + acceptanceScore(verdict));
}

// Sends each part through the whole of grade and returns the mean, so one bad part drags down a
// good one: 4.5 and -5.0 give -0.25. The caller guarantees at least two parts, which keeps the
// divisor from being zero.
double WordLanguageScorer::gradeHyphenated(const std::vector<std::string_view>& hyphenParts, std::string_view language,
                                           ScoreParts* parts) const {
    double sum = 0;
    for (const std::string_view part : hyphenParts) {
        // The new entry's address is used up within this call, before the next emplace_back can
        // move the entries.
        sum += grade(part, language, parts ? &parts->parts.emplace_back() : nullptr);
    }
    return sum / static_cast<double>(hyphenParts.size());
}

// With a rich table the component runs from -1.5 at the floor, through 0 at a margin of 1,
// upwards. Without one, isPlausible picks between two fixed values, and ngramMargin in the
// breakdown stays unset.
double WordLanguageScorer::ngramComponent(std::string_view letters, std::string_view language, Script script,
                                          ScoreParts* parts) const {
    double component = 0;
    if (const auto table = ngram_.richTable(language)) {
        const double margin = marginAboveFloor(*table, letters);
        if (parts) parts->ngramMargin = margin;
        component = ngramWeight * margin - ngramWeight;
    } else {
        component = isPlausible(letters, script) ? plausibleScore : implausibleScore;
    }
    if (parts) parts->ngram = component;
    return component;
}

// The lower-cased word first; a name (Edith, Mrs) is in the dictionary only with its
// capital, so the word as typed is asked too.
ScoreParts::Spelling WordLanguageScorer::spelling(std::string_view word, std::string_view lowered,
                                                  std::string_view language,
                                                  std::optional<std::string>* checkedIn) const {
    // The user's words and the abbreviations come before the checker, so they count even in a
    // language it has no dictionary for. A neverTouch state does not settle the spelling; the word
    // goes on to the later tests.
    if (learned_.state(lowered, language) == DictionaryWordState::learned) return Spelling::learned;
    if (isAbbreviation(lowered, language)) return Spelling::abbreviation;
    auto checkerLanguage = spellCheckerLanguage(language);
    if (!checkerLanguage) return Spelling::noSpellChecker;
    const auto accepts = [&](std::string_view text) {
        const auto misspelled = spellChecker_.firstMisspelledWord(text, *checkerLanguage);
        // No range and an empty range both mean that nothing is misspelled.
        return !misspelled || misspelled->length == 0;
    };
    bool accepted = accepts(lowered);
    if (!accepted) {
        const std::string asTyped = Unicode::normalized(word);
        // The comparison spares a second query when the word was typed in lower case already.
        accepted = asTyped != lowered && accepts(asTyped);
    }
    // The move must follow the last accepts call, which reads checkerLanguage by reference.
    // checkedIn stays untouched when the checker was not asked.
    if (checkedIn) *checkedIn = std::move(checkerLanguage);
    return accepted ? Spelling::accepted : Spelling::rejected;
}

std::optional<double> WordLanguageScorer::ngramMargin(std::string_view word, std::string_view language,
                                                      std::size_t minimumLetters) const {
    const std::string letters = WordShape::letters(lowerCased(word));
    // Counts graphemes of the letters alone: "ёж" is two, though four bytes long, and gives none
    // when three are required.
    if (Unicode::graphemeCount(letters) < minimumLetters) return std::nullopt;
    const auto table = ngram_.table(language);
    if (!table) return std::nullopt;
    return marginAboveFloor(*table, letters);
}

// Has no minimum length, unlike ngramMargin, and reads the rich table that ngramComponent uses.
std::optional<double> WordLanguageScorer::richMargin(std::string_view word, std::string_view language) const {
    const auto table = ngram_.richTable(language);
    if (!table) return std::nullopt;
    return marginAboveFloor(*table, WordShape::letters(lowerCased(word)));
}

bool WordLanguageScorer::isSpelledAcceptably(std::string_view word, std::string_view language) const {
    const Spelling verdict = spelling(word, lowerCased(word), language);
    // A missing dictionary counts as not acceptable here, although it is neutral in the score. In
    // such a language only learned words and abbreviations pass.
    return verdict != Spelling::rejected && verdict != Spelling::noSpellChecker;
}

// Asks the two table sources and the spell checker once and drops the answers; these are the
// sources the scoring and margin methods consult.
void WordLanguageScorer::prepare(std::string_view language) const {
    ngram_.table(language);
    ngram_.richTable(language);
    if (const auto checkerLanguage = spellCheckerLanguage(language)) {
        spellChecker_.firstMisspelledWord("a", *checkerLanguage);
    }
}

std::vector<std::string> WordLanguageScorer::kindredLanguages(std::string_view language) {
    std::vector<std::string> kindred;
    const std::string own = languageKey(language);
    for (const auto& [key, alphabet] : ngramAlphabets()) {
        // A language without its own alphabet still gets the keys of its script, as no key equals
        // its own.
        if (key != own && scriptOf(key) == scriptOf(language)) kindred.push_back(key);
    }
    return kindred;
}

WordLanguageScorer::Script WordLanguageScorer::scriptOf(std::string_view language) {
    // Asked first, so a code that both tests accepted would count as Cyrillic.
    if (isCyrillicLanguage(language)) return Script::cyrillic;
    if (isLatinLanguage(language)) return Script::latin;
    return Script::neither;
}

std::optional<std::string> WordLanguageScorer::spellCheckerLanguage(std::string_view language) const {
    const std::string code = comparable(language);
    if (code.empty()) return std::nullopt;
    for (std::size_t i = 0; i < availableLanguages_.size(); ++i) {
        const std::string_view candidate = comparableLanguages_[i];
        // The underscore keeps "en" from matching a longer code such as "eng", and the size test
        // makes the index valid. The match runs one way: "en_GB" does not fall back to "en".
        const bool regional =
            candidate.size() > code.size() && candidate.starts_with(code) && candidate[code.size()] == '_';
        // The first match in the checker's order wins, exact or regional, and is returned in the
        // checker's own spelling.
        if (candidate == code || regional) return availableLanguages_[i];
    }
    return std::nullopt;
}

// Stands in for a missing rich table with rules on vowels, consonant runs and the first letter. It
// expects lower-case letters, since the vowel lists hold no capitals.
bool WordLanguageScorer::isPlausible(std::string_view letters, Script script) {
    std::vector<std::string_view> characters;
    GraphemeCursor cursor(letters);
    while (const auto character = cursor.next()) characters.push_back(*character);
    // One or two letters are too few to judge, so a lone consonant passes.
    if (characters.size() < 3) return true;

    const bool cyrillic = script == Script::cyrillic;
    const std::string_view vowels = cyrillic ? cyrillicVowels : latinVowels;
    const auto isSign = [cyrillic](std::string_view c) { return cyrillic && (c == "ь" || c == "ъ"); };
    const auto isVowel = [vowels](std::string_view c) { return contains(vowels, c); };
    if (std::none_of(characters.begin(), characters.end(), isVowel)) return false;

    std::size_t run = 0;
    for (const std::string_view character : characters) {
        // A vowel or sign restarts the count. "strength" reaches 3, drops to 0 at "e" and ends at
        // 4, so it passes; a fifth consonant in a row would fail it.
        run = isVowel(character) || isSign(character) ? 0 : run + 1;
        if (run >= longestConsonantRun) return false;
    }
    // A Cyrillic word that opens with a soft or hard sign is implausible; for Latin script this is
    // true.
    return !isSign(characters.front());
}

}  // namespace tessora
