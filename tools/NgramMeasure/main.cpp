/*
 * Command-line entry that loads the tables of three languages, pairs each language's held-out
 * words with another layout, and prints one report. Tables are loaded in full before measuring
 * begins, and readings gather in the report until the last pairing is done. A missing input ends
 * the run with status 1, before anything reaches standard output.
 */
#include "tools/NgramMeasure/LayoutSwapMeasurement.h"
#include "tools/NgramMeasure/SeparationReport.h"
#include "tools/NgramTrainer/NgramTableFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <unordered_set>

namespace {

using namespace tessora;
namespace fs = std::filesystem;

// Needs both tables: one alone counts as a failure. The language must be one that has an alphabet,
// because the lookup's result is used directly.
std::optional<LanguageTables> loadTables(const fs::path& folder, const std::string& language) {
    const auto alphabet = NgramAlphabet::forLanguage(language);
    auto rich = NgramTableFile::read(folder / (language + ".rich.ngram.bin"), *alphabet);
    auto ordinary = NgramTableFile::read(folder / (language + ".ngram.bin"), *alphabet);
    if (!rich || !ordinary) {
        std::cerr << "no readable " << language << " tables in " << folder << '\n';
        return std::nullopt;
    }
    return LanguageTables{std::move(*rich), std::move(*ordinary)};
}

// Blank lines are dropped. A file that cannot be opened gives an empty list, which main reports in
// the case of held-out words.
std::vector<std::string> lines(const fs::path& path) {
    std::ifstream file(path);
    std::vector<std::string> result;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) result.push_back(line);
    }
    return result;
}

// Words the tables never saw in training, where only the trigrams can vouch for a word.
std::vector<std::string> unseen(const std::vector<std::string>& words, const std::vector<std::string>& training) {
    // Repeats in the held-out list survive the filter, since they become the occurrence weights
    // later.
    const std::unordered_set<std::string> seen(training.begin(), training.end());
    std::vector<std::string> result;
    std::copy_if(words.begin(), words.end(), std::back_inserter(result),
                 [&seen](const std::string& word) { return !seen.contains(word); });
    return result;
}

// Each row: whose held-out words, and whose layout and tables give their wrong reading.
// English is read against both Cyrillic layouts, since a user may pair it with either.
struct Pairing {
    // The label is what the report shows and keeps the two English rows apart; language and other
    // are keys into the tables, and language also names the word file.
    const char* label;
    const char* language;
    const char* other;
};

constexpr Pairing pairings[] = {
    {"en", "en", "ru"},
    {"ru", "ru", "en"},
    {"uk", "uk", "en"},
    {"en (ua)", "en", "uk"},
};

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage returns 2, to tell it from the 1 for missing data.
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: tessora-measure-ngrams TABLE-FOLDER HELD-OUT-FOLDER [TRAINING-FOLDER]\n"
                     "  reads <lang>.ngram.bin and <lang>.rich.ngram.bin for en, ru and uk, and the\n"
                     "  held-out words <lang>.words (one per line), and prints the separation report;\n"
                     "  with a training folder, only held-out words missing from its <lang>.words count.\n"
                     "  Rows: en against ru, ru and uk against en, and \"en (ua)\": English words typed\n"
                     "  in the Ukrainian layout, against the uk tables\n";
        return 2;
    }
    const fs::path tableFolder = argv[1];
    const fs::path heldOutFolder = argv[2];
    std::map<std::string, LanguageTables> tables;
    for (const std::string language : {"en", "ru", "uk"}) {
        auto loaded = loadTables(tableFolder, language);
        if (!loaded) return 1;
        tables.emplace(language, std::move(*loaded));
    }
    SeparationReport report;
    for (const auto& [label, language, other] : pairings) {
        auto words = lines(heldOutFolder / (std::string(language) + ".words"));
        if (argc == 4) words = unseen(words, lines(fs::path(argv[3]) / (std::string(language) + ".words")));
        // Also reached when the training list contains every held-out word.
        if (words.empty()) {
            std::cerr << "no held-out words for " << language << " in " << heldOutFolder << '\n';
            return 1;
        }
        // Holds references into the map, which is no longer changed by now. The readings are
        // values, so the report can outlive each pass's measurement.
        const LayoutSwapMeasurement measurement(tables.at(language), tables.at(other), language);
        report.add(label, measurement.readings(words));
    }
    report.print(std::cout);
    return 0;
}
