// How well the auto-switch engine judges held-out words of English and Russian, with the
// shipped tables, the lexicons, Hunspell's system dictionaries and an empty learned
// dictionary, on the simulated US and Russian layouts. Every word is judged typed right
// (it must be left alone) and typed on the same keys with the other layout active (it must
// come back exactly, into its own layout), as it stands, capitalised, and followed by a
// comma or a full stop typed in the same layout as the word.
//
// usage: accuracy_report [--tables DIR] [--examples N] HELD-OUT-FOLDER-OR-WORD-FILE ...
// A folder is read for en.words and ru.words; a file's language is its name up to the first
// full stop. One word a line; repeated words count as often as they appear.

#include "capture/WordBoundary.h"
#include "cli/CommandLine.h"
#include "cli/JudgementStack.h"
#include "judgement/WordShape.h"
#include "layouts/LayoutConverter.h"
#include "support/AtomicFile.h"
#include "support/GraphemeCursor.h"
#include "support/Unicode.h"
#include "support/XdgPaths.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tessora {
namespace {

namespace fs = std::filesystem;

// One direction of the test. The key selects the word list, while the two layout names each select
// the active layout of one judgement stack.
struct Language {
    std::string key;
    std::string own;    // the layout the language is typed in
    std::string other;  // the layout active by mistake
};
const Language languages[] = {{"en", "us", "ru"}, {"ru", "ru", "us"}};

// The order here is also the order of rows in the report, since the outcomes are kept in a map
// sorted by language and then by form.
enum class Form { asItStands, capitalised, comma, fullStop };
constexpr std::array forms{Form::asItStands, Form::capitalised, Form::comma, Form::fullStop};

std::string_view formName(Form form) {
    switch (form) {
        case Form::asItStands: return "as it stands";
        case Form::capitalised: return "Capitalised";
        case Form::comma: return "followed by ,";
        case Form::fullStop: return "followed by .";
    }
    return "";
}

std::string inForm(const std::string& word, Form form) {
    switch (form) {
        case Form::asItStands: return word;
        case Form::capitalised: {
            // The first grapheme may take several bytes, so the rest is cut off by its size in
            // bytes: in "дом" the first letter takes two, and the rest starts at byte 2. The size
            // is that of the original letter, not of its capital, which may be longer or shorter.
            const std::string first = Unicode::firstGrapheme(word);
            return Unicode::toUpper(first) + word.substr(first.size());
        }
        case Form::comma: return word + ",";
        case Form::fullStop: return word + ".";
    }
    return word;
}

// Letter counts of the word as intended.
enum Bucket { oneOrTwo, threeOrFour, fiveOrMore, bucketCount };
// One name for each bucket, in the order of the enum; bucketCount stays last there because it
// sizes the tally arrays.
constexpr std::string_view bucketNames[] = {"1–2", "3–4", "5+"};

Bucket bucketOf(const std::string& word) {
    // Callers pass the bare word, not its form, so a comma added to it cannot move it to another
    // bucket. Three and four letters share the middle one; a word without letters falls into the
    // first.
    const std::size_t letters = WordShape::letterCount(word);
    return letters <= 2 ? oneOrTwo : letters <= 4 ? threeOrFour : fiveOrMore;
}

// The rule that left a wrong-layout word as typed.
std::string_view describe(SwitchRejection rejection) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a new rejection is added. These texts fill the rule column of the report's table of
    // misses.
    switch (rejection) {
        case SwitchRejection::none: return "converted, but not into the word meant";
        case SwitchRejection::noCurrentLayout: return "no current layout";
        case SwitchRejection::notCandidate:
            return "typed word holds a character other than letters, - and layout punctuation";
        case SwitchRejection::pinnedWord: return "typed word pinned";
        case SwitchRejection::openedWord: return "after opening quotes or brackets, a word of its own layout";
        case SwitchRejection::noOtherLayout: return "no other layout";
        case SwitchRejection::unchanged: return "conversion equals the typed word";
        case SwitchRejection::noLetters: return "conversion has no letter";
        case SwitchRejection::wordNotDomain: return "conversion shaped like a domain, typed word a word";
        case SwitchRejection::notClean: return "conversion not clean (punctuation that was typed as a letter)";
        case SwitchRejection::pinnedConversion: return "conversion pinned";
        case SwitchRejection::innerCapital: return "inner capital, conversion no abbreviation";
        case SwitchRejection::singleLetter: return "a single letter, left to the word after it";
        case SwitchRejection::inOwnRun: return "short or a word of its own, after a word of its own layout";
        case SwitchRejection::shortAndUnknown: return "under 3 characters, conversion no known word";
        case SwitchRejection::noEvidence: return "evidence gate: no n-gram margin, not spelled, or score -2 or less";
        case SwitchRejection::unknownToUnknown: return "both unknown, margins short of the bar";
        case SwitchRejection::kindredWord: return "conversion a word of a kindred language only";
        case SwitchRejection::capitalsVerdict: return "capitals verdict: conversion not vouched for";
        case SwitchRejection::longVerdict: return "long verdict: typed word recognised or gain under 1.0";
        case SwitchRejection::shortVerdict: return "short verdict: typed word recognised, or conversion unknown";
        case SwitchRejection::outOfTime: return "given up: past its time budget";
    }
    return "";
}

// Counts the same words twice over: by how often they occur and once each. Every add counts as one
// more distinct word, so a word must be added only once to a tally, with its whole count.
struct Tally {
    std::size_t tokens = 0;
    std::size_t distinct = 0;
    std::size_t hitTokens = 0;
    std::size_t hitDistinct = 0;

    void add(std::size_t count, bool hit) {
        tokens += count;
        ++distinct;
        if (hit) {
            hitTokens += count;
            ++hitDistinct;
        }
    }
    // Adding the distinct counts is right only for tallies that share no word. The buckets of one
    // outcome qualify, as a word falls into exactly one of them.
    Tally& operator+=(const Tally& other) {
        tokens += other.tokens;
        distinct += other.distinct;
        hitTokens += other.hitTokens;
        hitDistinct += other.hitDistinct;
        return *this;
    }
    std::string share() const {
        // Without words both divisors would be zero. Otherwise the weighted share comes first: a
        // hit seen 9 times and a miss seen once give "90.00% (50.00%)".
        if (distinct == 0) return "–";
        return fmt::format("{:.2f}% ({:.2f}%)", 100.0 * static_cast<double>(hitTokens) / static_cast<double>(tokens),
                           100.0 * static_cast<double>(hitDistinct) / static_cast<double>(distinct));
    }
};

// The tokens cover all the words a rule held back; the examples stop at the limit the user gave.
struct Miss {
    std::size_t tokens = 0;
    std::vector<std::string> examples;
};

// What one language in one form came to.
struct Outcome {
    std::array<Tally, bucketCount> fixed{};    // typed wrong, brought back exactly
    std::array<Tally, bucketCount> changed{};  // typed right, rewritten
    std::map<SwitchRejection, Miss> misses{};  // typed wrong, 3+ letters, left as typed
    std::vector<std::string> rewritten{};      // typed right, rewritten: "word → conversion"
};

using WordCounts = std::vector<std::pair<std::string, std::size_t>>;  // most frequent first

// Measures each language in each form, then prints the lot. The words stay as they were given; run
// fills outcomes_, and the print methods only read it.
class AccuracyReport {
public:
    AccuracyReport(std::map<std::string, WordCounts> words, std::size_t examples)
        : words_(std::move(words)), examples_(examples) {}

    // Each language needs two stacks, one with its own layout active and one with the other, and
    // they serve all four forms. Printing waits until everything is measured, so a stack that
    // cannot be made returns false with nothing written to the output.
    bool run(std::ostream& out, std::string& error) {
        for (const Language& language : languages) {
            if (!words_.contains(language.key)) continue;
            const auto own = stack(language.own, error);
            const auto other = stack(language.other, error);
            if (!own || !other) return false;
            for (const Form form : forms) outcomes_[{language.key, form}] = measure(language, form, *own, *other);
        }
        print(out);
        return true;
    }

private:
    static std::unique_ptr<JudgementStack> stack(const std::string& active, std::string& error) {
        // The two stacks of a language get the same pair of layouts and differ only in which one
        // is active.
        const auto line = CommandLine::parse({"--layouts", "us,ru", "--active", active},
                                             {.valued = {"layouts", "active"}, .flags = {}}, error);
        return JudgementStack::create(*line, error);
    }

    // Judges each word twice: as intended by the stack whose active layout is the right one, and
    // as the same keys would produce it by the stack with the other layout active. Both tallies
    // take the word's full count, whatever the verdict.
    Outcome measure(const Language& language, Form form, JudgementStack& own, JudgementStack& other) const {
        SimulatedKeyboard& keyboard = own.keyboard();
        const auto maps =
            keyboard.provider().characterMaps(*keyboard.layout(language.own), *keyboard.layout(language.other));
        // Taken from the own stack's keyboard but compared below with a decision of the other
        // stack, so both stacks must give the same layout the same id.
        const std::string ownId = keyboard.layout(language.own)->id;
        Outcome outcome;
        // The words come most frequent first, so the limited examples are the commonest words
        // concerned.
        for (const auto& [word, count] : words_.at(language.key)) {
            const std::string intended = inForm(word, form);
            const Bucket bucket = bucketOf(word);

            const auto right = own.engine().decide(intended);
            // Any decision counts as a rewrite here, since a word typed right has to be left
            // alone.
            outcome.changed[bucket].add(count, right.has_value());
            if (right && outcome.rewritten.size() < examples_) {
                outcome.rewritten.push_back(intended + " → " + right->converted);
            }

            // A boundary character typed last ends the word before the engine sees it.
            std::string typed = LayoutConverter::mapCharacters(intended, maps->aToB);
            // The engine has to bring back the text as intended. On the usual layouts, Russian
            // "дом" typed with the US layout active arrives as "ljv", and only "дом" will do as
            // the answer.
            std::string expected = intended;
            if (const std::string last = Unicode::lastGrapheme(typed); WordBoundary::isBoundaryCharacter(last)) {
                typed.resize(typed.size() - last.size());
                // The last character goes from both strings, so that the comparison still covers
                // the same keys. Each is shortened by the size of its own last grapheme, as the
                // same key can give one byte in one layout and two in the other.
                expected.resize(expected.size() - Unicode::lastGrapheme(expected).size());
            }
            // The full judgement rather than decide, because a miss is filed under the rule that
            // rejected the word.
            const AutoSwitchJudgement wrong = other.engine().judge(typed);
            // The right text alone is not enough: the decision must also switch to the layout the
            // word was meant for.
            const bool fixed =
                wrong.decision && wrong.decision->converted == expected && wrong.decision->targetLayout.id == ownId;
            outcome.fixed[bucket].add(count, fixed);
            // Words of one or two letters still count in the shares above, but the table of
            // reasons covers longer ones only.
            if (!fixed && bucket != oneOrTwo) {
                Miss& miss = outcome.misses[wrong.rejection];
                miss.tokens += count;
                if (miss.examples.size() < examples_) {
                    // A miss with a decision was converted to something else or into another
                    // layout, so the example shows the result as well.
                    miss.examples.push_back(typed + (wrong.decision ? " → " + wrong.decision->converted : ""));
                }
            }
        }
        return outcome;
    }

    void print(std::ostream& out) const {
        out << fmt::format("Tables from {}.", XdgPaths::resources().string());
        for (const auto& [language, words] : words_) {
            std::size_t tokens = 0;
            for (const auto& entry : words) tokens += entry.second;
            out << fmt::format(" {}: {} words, {} distinct.", language, tokens, words.size());
        }
        out << "\n\n## Typed with the other layout active: share brought back exactly\n\n"
               "Words weighted by how often they occur; distinct words in brackets.\n\n";
        printShares(out, &Outcome::fixed);
        out << "\n## Typed right: share rewritten\n\n";
        printShares(out, &Outcome::changed);
        out << "\n## Why wrong-layout words of 3+ letters stay as typed\n";
        for (const auto& [key, outcome] : outcomes_) {
            if (outcome.misses.empty()) continue;
            Tally all;
            // The divisor holds every word of 3+ letters in this language and form, brought back
            // or not. With 200 such words, 150 of them fixed, two rules that held back 30 and 20
            // show 15.00% and 10.00%. It cannot be zero, as a recorded miss has been counted here
            // too.
            for (Bucket b : {threeOrFour, fiveOrMore}) all += outcome.fixed[b];
            out << fmt::format("\n### {}, {}\n\n| rule | share of the wrong-layout words of 3+ letters | examples |\n|---|---|---|\n", key.first,
                               formName(key.second));
            for (const auto& [rejection, miss] : outcome.misses) {
                out << fmt::format("| {} | {:.2f}% | {} |\n", describe(rejection),
                                   100.0 * static_cast<double>(miss.tokens) / static_cast<double>(all.tokens),
                                   fmt::join(miss.examples, ", "));
            }
        }
        out << "\n## Right words rewritten\n";
        // Unlike the table of misses, these lists take in words of one or two letters as well.
        for (const auto& [key, outcome] : outcomes_) {
            if (outcome.rewritten.empty()) continue;
            out << fmt::format("\n{}, {}: {}\n", key.first, formName(key.second), fmt::join(outcome.rewritten, ", "));
        }
    }

    // The member pointer picks which of an outcome's two tally arrays to print, so both tables
    // have the same columns.
    void printShares(std::ostream& out, std::array<Tally, bucketCount> Outcome::*tallies) const {
        out << "| language | form | 1–2 letters | 3–4 letters | 5+ letters | 3+ letters | all |\n"
               "|---|---|---|---|---|---|---|\n";
        for (const auto& [key, outcome] : outcomes_) {
            const auto& row = outcome.*tallies;
            // The wider columns add up the raw counts and take the share afterwards; averaging the
            // buckets' percentages would give a small bucket as much weight as a large one.
            Tally longer = row[threeOrFour];
            longer += row[fiveOrMore];
            Tally all = longer;
            all += row[oneOrTwo];
            out << fmt::format("| {} | {} | {} | {} | {} | {} | {} |\n", key.first, formName(key.second),
                               row[oneOrTwo].share(), row[threeOrFour].share(), row[fiveOrMore].share(), longer.share(),
                               all.share());
        }
    }

    std::map<std::string, WordCounts> words_;
    std::size_t examples_;
    // Filled by run; its sorted keys put en before ru in the tables.
    std::map<std::pair<std::string, Form>, Outcome> outcomes_;
};

using Counts = std::map<std::string, std::map<std::string, std::size_t>>;

// The language of a word file: its name up to the first full stop, en or ru.
std::optional<std::string> languageOf(const fs::path& file) {
    const std::string name = file.filename().string();
    // For "en.heldout.words" this is "en". A name without a full stop is taken whole, so a file
    // called just "ru" is accepted too.
    const std::string language = name.substr(0, name.find('.'));
    if (language != "en" && language != "ru") return std::nullopt;
    return language;
}

// Adds the words of one file to its language's counts; false when it cannot be read.
bool readWords(const fs::path& file, const std::string& language, Counts& counts) {
    const auto contents = AtomicFile::read(file);
    if (!contents) return false;
    std::istringstream lines(*contents);
    for (std::string word; std::getline(lines, word);) {
        // getline leaves the carriage return of a CRLF ending on the word, which would make it a
        // different word from the same one in an LF file.
        if (!word.empty() && word.back() == '\r') word.pop_back();
        // The language's entry appears only with its first word, so files holding nothing but
        // blank lines leave the counts empty, and run can tell. Repeats, also across several
        // files, add to one count.
        if (!word.empty()) ++counts[language][word];
    }
    return true;
}

// Turns each language's counts into a list for the report. The map yields words in byte order and
// the stable sort keeps that order among equal counts, so the same input gives the same examples
// each time.
std::map<std::string, WordCounts> byFrequency(const Counts& counts) {
    std::map<std::string, WordCounts> sorted;
    for (const auto& [language, words] : counts) {
        WordCounts& list = sorted[language];
        list.assign(words.begin(), words.end());
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    }
    return sorted;
}

// Messages go to the error stream, which keeps them out of a report redirected to a file; the
// return value serves as the exit status.
int fail(const std::string& message) {
    std::cerr << "accuracy_report: " << message << '\n';
    return 1;
}

int run(const std::vector<std::string>& arguments) {
    std::string error;
    const auto line = CommandLine::parse(arguments, {.valued = {"tables", "examples"}, .flags = {}}, error);
    if (!line) return fail(error);
    if (line->operands().empty()) {
        return fail("usage: accuracy_report [--tables DIR] [--examples N] FOLDER-OR-FILE ...");
    }
    // The last argument replaces a value already in the environment, so the option wins over it.
    // This comes before the report creates its stacks.
    if (const auto tables = line->value("tables")) ::setenv("TESSORA_RESOURCES", tables->c_str(), 1);
    std::size_t examples = 12;
    if (const auto text = line->value("examples")) {
        const auto [end, problem] = std::from_chars(text->data(), text->data() + text->size(), examples);
        // The whole text must be a number: "12x" stops before its end, while "-3" and an empty
        // value fail to parse as unsigned. Zero is accepted and keeps no examples.
        if (problem != std::errc() || end != text->data() + text->size()) return fail("--examples needs a number");
    }

    Counts counts;
    for (const fs::path operand : line->operands()) {
        // With an error code, is_directory answers false for a path it cannot examine instead of
        // throwing; the path is then treated as a file, and reported below if it cannot be used.
        std::error_code ignored;
        if (fs::is_directory(operand, ignored)) {
            // A folder may hold only one of the two files, so the result of reading is not checked
            // here. If neither adds a word and no other operand does, the check after the loop
            // reports it.
            for (const char* language : {"en", "ru"})
                readWords(operand / (std::string(language) + ".words"), language, counts);
            continue;
        }
        const auto language = languageOf(operand);
        if (!language) return fail("cannot tell the language of '" + operand.string() + "' (name it en.* or ru.*)");
        if (!readWords(operand, *language, counts)) return fail("cannot read '" + operand.string() + "'");
    }
    if (counts.empty()) return fail("no en.words or ru.words found");

    AccuracyReport report(byFrequency(counts), examples);
    if (!report.run(std::cout, error)) return fail(error);
    return 0;
}

}  // namespace
}  // namespace tessora

int main(int argc, char** argv) {
    // The braces build the argument list from a pair of pointers used as a range, leaving out the
    // program's name.
    return tessora::run({argv + 1, argv + argc});
}
