/*
 * Shows how the language scorer arrives at a word's score. With two operands, run prints the full
 * breakdown through print, which calls itself for the parts of a hyphenated word; with one, it
 * takes words from the input and prints a summary line for each. The figures come from the scorer
 * of a JudgementStack, and the code here only puts them into words.
 */
#include "cli/ScoreCommand.h"

#include "cli/CliErrors.h"
#include "cli/CommandLine.h"
#include "cli/JudgementStack.h"

#include <fmt/format.h>

#include <ostream>

namespace tessora {

namespace {

using Alphabet = ScoreParts::Alphabet;
using Spelling = ScoreParts::Spelling;

// The script matters only when the alphabet fits, and whatever is not Cyrillic is then called
// Latin. The other cases say "whole score" because print stops after them.
std::string_view alphabetLine(Alphabet alphabet, WordLanguageScorer::Script script) {
    switch (alphabet) {
        case Alphabet::fits: return script == WordLanguageScorer::Script::cyrillic ? "Cyrillic" : "Latin";
        case Alphabet::neitherScript: return "the language is of neither script: whole score";
        case Alphabet::noLetters: return "no letters: whole score";
        case Alphabet::foreignLetter: return "a letter outside the alphabet: whole score";
        case Alphabet::misplacedSymbol: return "a keyboard symbol before the last letter: whole score";
    }
    return "";
}

// The sign is always written, so an acceptance of 0.5 shows as "+0.50". The checker's name is used
// only by the accepted and rejected cases, and is blank if the scorer gave none.
std::string spellingLine(const ScoreParts& parts) {
    const std::string checker = parts.spellCheckerLanguage.value_or("");
    switch (parts.spelling) {
        case Spelling::learned: return fmt::format("learned: {:+.2f}", parts.acceptance);
        case Spelling::abbreviation: return fmt::format("abbreviation: {:+.2f}", parts.acceptance);
        case Spelling::accepted: return fmt::format("accepted by {}: {:+.2f}", checker, parts.acceptance);
        case Spelling::rejected: return fmt::format("rejected by {}: {:+.2f}", checker, parts.acceptance);
        case Spelling::noSpellChecker: return fmt::format("no spell checker language: {:+.2f}", parts.acceptance);
    }
    return "";
}

std::string ngramLine(const ScoreParts& parts) {
    if (parts.ngramMargin) {
        return fmt::format("margin {:.2f} above the floor: {:+.2f}", *parts.ngramMargin, parts.ngram);
    }
    // Without a margin, the sign of the n-gram share picks the word: above zero is plausible,
    // while zero and below are implausible.
    return fmt::format("no table, {}: {:+.2f}", parts.ngram > 0 ? "plausible" : "implausible", parts.ngram);
}

void print(std::ostream& out, const ScoreParts& parts, WordLanguageScorer::Script script, const std::string& indent) {
    out << indent << fmt::format("score\t{:.2f}\n", parts.score);
    out << indent << "alphabet\t" << alphabetLine(parts.alphabet, script) << '\n';
    // Any other alphabet verdict settles the score alone, so there are no n-gram or spelling lines
    // to show.
    if (parts.alphabet != Alphabet::fits) return;
    if (!parts.parts.empty()) {
        out << indent << "hyphenated\tthe mean of " << parts.parts.size() << " parts\n";
        for (const ScoreParts& part : parts.parts) {
            out << indent << "part\t" << part.word << '\n';
            // Each level indents by two more spaces. The parts reuse the script of the whole word,
            // since the language is the same for all of them.
            print(out, part, script, indent + "  ");
        }
        // A hyphenated word gets its score from its parts, so the n-gram and spelling lines appear
        // under each part and not for the whole.
        return;
    }
    out << indent << "ngram\t" << ngramLine(parts) << '\n';
    out << indent << "spelling\t" << spellingLine(parts) << '\n';
}

// One line a word, for lists: the score, the margin above the rich table's floor and
// whether the spelling accepts it.
void printSummary(std::ostream& out, const WordLanguageScorer& scorer, std::string_view word,
                  std::string_view language) {
    const ScoreParts parts = scorer.explain(word, language);
    // A dash stands for a missing margin, which keeps four tab-separated columns on every line.
    const std::string margin = parts.ngramMargin ? fmt::format("{:.2f}", *parts.ngramMargin) : "-";
    out << fmt::format("{}\t{:.2f}\t{}\t{}\n", word, parts.score, margin,
                       scorer.isSpelledAcceptably(word, language) ? "spelled" : "-");
}

}  // namespace

int ScoreCommand::run(const std::vector<std::string>& arguments, CommandIO io) {
    std::string error;
    const auto line = CommandLine::parse(arguments, {.valued = {"dictionary"}, .flags = {}}, error);
    if (!line) return failWith(io.err, error);
    const auto& operands = line->operands();
    if (operands.empty() || operands.size() > 2) return failWith(io.err, "score needs a WORD and a LANGUAGE");
    const auto stack = JudgementStack::create(*line, error);
    if (!stack) return failWith(io.err, error);
    const WordLanguageScorer& scorer = stack->scorer();
    // A single operand is the language, not the word: "score ru" reads its words from standard
    // input, whereas two operands are the word and then the language.
    if (operands.size() == 1) {
        for (std::string word; std::getline(io.in, word);) printSummary(io.out, scorer, word, operands[0]);
        return 0;
    }

    const std::string& word = operands[0];
    const std::string& language = operands[1];
    print(io.out, scorer.explain(word, language), WordLanguageScorer::scriptOf(language), "");
    const auto margin = scorer.ngramMargin(word, language, 3);
    io.out << "ordinary margin\t" << (margin ? fmt::format("{:.2f}", *margin) : "none") << '\n';
    return 0;
}

}  // namespace tessora
