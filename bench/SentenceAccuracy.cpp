// How whole held-out sentences come out when typed through the whole program on the
// simulated desktop: English on the us layout (ru active by mistake), Russian on ru (us by
// mistake), Ukrainian on ua (us by mistake). Each sentence is typed on the keys of its own
// layout, a key every 80 ms, followed by a space that finishes its last word, once with its
// own layout active at the start (nothing should change) and once with the other one (the
// program should bring it back and switch); the field is then compared with the sentence.
//
// Sentences come from running text split by ICU's sentence rules (a line break ends one),
// white space collapsed, punctuation, quotes and capitals as written. The Brown corpus's
// tokenisation is put back into ordinary prose first: no space before , . ; : ! ? ), none
// after (, and its `` and '' quotes become ". Sentences of fewer than two words (runs
// holding a letter), and those with a character the own layout has no key for, are
// skipped; --limit N types N of the rest, spread evenly through the text.
//
// usage: sentence_accuracy [--tables DIR] [--layouts L1,L2,...] [--limit N] [--examples N]
//                          HELD-OUT-FOLDER-OR-TEXT-FILE ...
// A folder is read for en.txt, ru.txt and uk.txt; a file's language is its name up to the
// first full stop. --layouts (default us,ru for en and ru, us,ua for uk) sets the layouts of
// every language; a language whose two layouts are not both among them is skipped.

#include "SentenceScore.h"
#include "SentenceSource.h"
#include "SentenceTypist.h"

#include "cli/CommandLine.h"
#include "cli/LayoutChoice.h"
#include "support/AtomicFile.h"
#include "support/Unicode.h"
#include "support/XdgPaths.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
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

struct Language {
    std::string key;
    std::string own;    // the layout the language is typed in
    std::string wrong;  // the layout active by mistake
    std::vector<std::string> layouts;
    bool tokenised;  // spaces around punctuation, as in the Brown corpus
};
const Language languages[] = {{"en", "us", "ru", {"us", "ru"}, true},
                              {"ru", "ru", "us", {"us", "ru"}, false},
                              {"uk", "ua", "us", {"us", "ua"}, false}};

const Language* languageNamed(std::string_view key) {
    const auto found = std::ranges::find(languages, key, &Language::key);
    return found == std::end(languages) ? nullptr : &*found;
}

// Runs of characters between spaces that hold a letter: "--" and "2,000" are no words.
std::size_t wordCount(std::string_view sentence) {
    std::istringstream runs{std::string(sentence)};
    std::size_t count = 0;
    for (std::string run; runs >> run;) count += std::ranges::any_of(Unicode::scalars(run), Unicode::isLetter) ? 1 : 0;
    return count;
}

bool enables(const std::vector<std::string>& layouts, const std::string& layout) {
    return std::ranges::find(layouts, layout) != layouts.end();
}

// The sentences of one language that are typed, and what was left out.
struct Selection {
    std::size_t found = 0;
    std::size_t underTwoWords = 0;
    std::size_t untypeable = 0;
    std::vector<std::string> typed;
};

Selection select(const std::vector<std::string>& sentences, const SentenceTypist& typist, const std::string& layout,
                 std::optional<std::size_t> limit) {
    Selection selection;
    selection.found = sentences.size();
    std::vector<std::string> eligible;
    for (const std::string& sentence : sentences) {
        if (wordCount(sentence) < 2) {
            ++selection.underTwoWords;
        } else if (!typist.canType(sentence, layout)) {
            ++selection.untypeable;
        } else {
            eligible.push_back(sentence);
        }
    }
    const std::size_t count = std::min(eligible.size(), limit.value_or(eligible.size()));
    for (std::size_t i = 0; i < count; ++i) selection.typed.push_back(eligible[i * eligible.size() / count]);
    return selection;
}

// What typing one language's sentences came to.
struct LanguageRun {
    const Language* language;
    std::vector<std::string> layouts;
    Selection selection;
    SentenceScore rightStart;
    SentenceScore wrongStart;
};

std::string share(std::size_t part, std::size_t whole) {
    if (whole == 0) return "–";
    return fmt::format("{:.2f}% ({})", 100.0 * static_cast<double>(part) / static_cast<double>(whole), part);
}

struct Settings {
    std::optional<std::vector<std::string>> layouts;
    std::optional<std::size_t> limit;
    std::size_t examples = 10;
};

class SentenceAccuracy {
public:
    SentenceAccuracy(std::map<const Language*, std::string> texts, Settings settings)
        : texts_(std::move(texts)), settings_(std::move(settings)) {}

    void run(std::ostream& out) {
        for (const Language& language : languages) {
            if (const auto text = texts_.find(&language); text != texts_.end()) measure(language, text->second);
        }
        print(out);
    }

private:
    void measure(const Language& language, const std::string& text) {
        const std::vector<std::string> layouts = settings_.layouts.value_or(language.layouts);
        if (!enables(layouts, language.own) || !enables(layouts, language.wrong)) {
            skipped_.push_back(fmt::format("{} (needs {} and {})", language.key, language.own, language.wrong));
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        SentenceTypist typist(layouts);
        LanguageRun run{&language, layouts,
                        select(SentenceSource(language.key, language.tokenised).sentences(text), typist, language.own,
                               settings_.limit),
                        SentenceScore(settings_.examples), SentenceScore(settings_.examples)};
        for (const std::string& sentence : run.selection.typed) {
            run.rightStart.add(sentence, typist.type(sentence, language.own, language.own));
            run.wrongStart.add(sentence, typist.type(sentence, language.own, language.wrong));
        }
        std::cerr << fmt::format("sentence_accuracy: {}: {} sentences typed twice in {:.0f} s\n", language.key,
                                 run.selection.typed.size(),
                                 std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        runs_.push_back(std::move(run));
    }

    void print(std::ostream& out) const {
        out << fmt::format("Tables from {}; a key every {:.0f} ms.", XdgPaths::resources().string(),
                           SentenceTypist::keyInterval * 1000);
        if (!skipped_.empty()) out << fmt::format(" Skipped for want of layouts: {}.", fmt::join(skipped_, ", "));
        out << '\n';
        printSentences(out);
        printRightStart(out);
        printWrongStart(out);
        printExamples(out);
    }

    void printSentences(std::ostream& out) const {
        out << "\n## Sentences\n\n"
               "| language | layouts | in the text | under two words | a character without a key | typed "
               "| words typed |\n|---|---|---|---|---|---|---|\n";
        for (const LanguageRun& run : runs_) {
            const Selection& s = run.selection;
            out << fmt::format("| {} | {} | {} | {} | {} | {} | {} |\n", run.language->key, fmt::join(run.layouts, ","),
                               s.found, s.underTwoWords, s.untypeable, s.typed.size(), run.rightStart.words());
        }
    }

    void printRightStart(std::ostream& out) const {
        out << "\n## Own layout active at the start: what the program changed\n\n"
               "| language | layouts | words changed | sentences changed |\n|---|---|---|---|\n";
        for (const LanguageRun& run : runs_) {
            const SentenceScore& score = run.rightStart;
            out << fmt::format("| {} on {} | {} | {} | {} |\n", run.language->key, run.language->own,
                               fmt::join(run.layouts, ","), share(score.changedWords(), score.words()),
                               share(score.sentences() - score.exactSentences(), score.sentences()));
        }
    }

    void printWrongStart(std::ostream& out) const {
        out << "\n## Other layout active at the start: what came out as meant\n\n"
               "| language | layouts | words right | sentences exactly right | first words right |\n"
               "|---|---|---|---|---|\n";
        for (const LanguageRun& run : runs_) {
            const SentenceScore& score = run.wrongStart;
            out << fmt::format("| {} on {}, {} active | {} | {} | {} | {} |\n", run.language->key, run.language->own,
                               run.language->wrong, fmt::join(run.layouts, ","),
                               share(score.words() - score.changedWords(), score.words()),
                               share(score.exactSentences(), score.sentences()),
                               share(score.rightFirstWords(), score.sentences()));
        }
    }

    void printExamples(std::ostream& out) const {
        if (settings_.examples == 0) return;
        out << fmt::format("\n## Sentences that did not come out as meant (the first {} of each)\n\n"
                           "Sentence → field, then the words that differ, sentence → field.\n",
                           settings_.examples);
        for (const LanguageRun& run : runs_) {
            const Language& language = *run.language;
            printExamples(out, fmt::format("{} on {}, {} active", language.key, language.own, language.own),
                          run.rightStart);
            printExamples(out, fmt::format("{} on {}, {} active", language.key, language.own, language.wrong),
                          run.wrongStart);
        }
    }

    static void printExamples(std::ostream& out, const std::string& title, const SentenceScore& score) {
        out << fmt::format("\n### {}\n\n", title);
        if (score.examples().empty()) out << "None.\n";
        for (const std::string& example : score.examples()) out << "- " << example << '\n';
    }

    std::map<const Language*, std::string> texts_;
    Settings settings_;
    std::vector<LanguageRun> runs_;
    std::vector<std::string> skipped_;
};

int fail(const std::string& message) {
    std::cerr << "sentence_accuracy: " << message << '\n';
    return 1;
}

// Leaves the count as it is when the option is not given; false, with error set, when its
// value is no number.
bool readCount(const CommandLine& line, std::string_view name, std::size_t& count, std::string& error) {
    const auto text = line.value(name);
    if (!text) return true;
    const auto [end, problem] = std::from_chars(text->data(), text->data() + text->size(), count);
    if (problem == std::errc() && end == text->data() + text->size()) return true;
    error = fmt::format("--{} needs a number", name);
    return false;
}

// The language of a text file: its name up to the first full stop.
const Language* languageOf(const fs::path& file) {
    const std::string name = file.filename().string();
    return languageNamed(name.substr(0, name.find('.')));
}

// The texts of the operands by language; none, with error set, for a file that cannot be
// read or whose language is unknown.
std::optional<std::map<const Language*, std::string>> readTexts(const std::vector<std::string>& operands,
                                                                std::string& error) {
    std::map<const Language*, std::string> texts;
    for (const fs::path operand : operands) {
        std::error_code ignored;
        if (fs::is_directory(operand, ignored)) {
            for (const Language& language : languages) {
                if (auto text = AtomicFile::read(operand / (language.key + ".txt"))) texts[&language] += *text;
            }
            continue;
        }
        const Language* language = languageOf(operand);
        const auto text = AtomicFile::read(operand);
        if (!language || !text) {
            error = "cannot read '" + operand.string() + "' as en.*, ru.* or uk.*";
            return std::nullopt;
        }
        texts[language] += *text + "\n\n";
    }
    return texts;
}

std::optional<Settings> settingsOf(const CommandLine& line, std::string& error) {
    Settings settings;
    if (line.value("layouts")) {
        const auto choice = LayoutChoice::fromCommandLine(line, error);
        if (!choice) return std::nullopt;
        settings.layouts = choice->names;
    }
    std::size_t limit = 0;
    if (!readCount(line, "limit", limit, error) || !readCount(line, "examples", settings.examples, error)) {
        return std::nullopt;
    }
    if (line.value("limit")) settings.limit = limit;
    return settings;
}

int run(const std::vector<std::string>& arguments) {
    std::string error;
    const auto line =
        CommandLine::parse(arguments, {.valued = {"tables", "layouts", "limit", "examples"}, .flags = {}}, error);
    if (!line) return fail(error);
    if (line->operands().empty()) {
        return fail(
            "usage: sentence_accuracy [--tables DIR] [--layouts L1,L2,...] [--limit N] [--examples N] "
            "FOLDER-OR-FILE ...");
    }
    if (const auto tables = line->value("tables")) ::setenv("TESSORA_RESOURCES", tables->c_str(), 1);
    auto settings = settingsOf(*line, error);
    if (!settings) return fail(error);
    auto texts = readTexts(line->operands(), error);
    if (!texts) return fail(error);
    if (texts->empty()) return fail("no en.txt, ru.txt or uk.txt found");

    SentenceAccuracy(std::move(*texts), std::move(*settings)).run(std::cout);
    return 0;
}

}  // namespace
}  // namespace tessora

int main(int argc, char** argv) {
    return tessora::run({argv + 1, argv + argc});
}
