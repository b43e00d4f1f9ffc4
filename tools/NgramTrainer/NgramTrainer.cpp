/*
 * Gathers words from texts and lists, then counts, smooths and calibrates them into a table.
 * Adding input only updates the two word collections; table() does the rest from scratch and
 * changes nothing, so more input may follow it.
 */
#include "tools/NgramTrainer/NgramTrainer.h"

#include "tools/NgramTrainer/TrigramCounts.h"
#include "tools/NgramTrainer/WittenBellEstimator.h"

namespace tessora {

NgramTrainer::NgramTrainer(const NgramAlphabet& alphabet, FloorCalibration calibration)
    : alphabet_(alphabet), splitter_(alphabet), calibration_(calibration) {}

void NgramTrainer::addText(std::string_view text) {
    for (auto& word : splitter_.words(text)) textWords_[std::move(word)] += 1.0;
}

void NgramTrainer::addWordList(std::string_view list) {
    while (!list.empty()) {
        const auto lineEnd = list.find('\n');
        const std::string_view line = list.substr(0, lineEnd);
        // "walk/DGS" gives "walk". Without a slash or blank, find_first_of returns npos and substr
        // keeps the whole line.
        for (auto& word : splitter_.words(line.substr(0, line.find_first_of("/ \t")))) {
            listedWords_.insert(std::move(word));
        }
        // The last line may lack a newline; dropping all that is left then ends the loop.
        list.remove_prefix(lineEnd == std::string_view::npos ? list.size() : lineEnd + 1);
    }
}

TrigramTable NgramTrainer::table() const {
    TrigramCounts counts(alphabet_);
    for (const auto& [word, occurrences] : textWords_) counts.addWord(word, occurrences);
    std::unordered_map<std::string, double> listed;
    for (const auto& word : listedWords_) {
        // A word both in the texts and in a list gets one more count: seen five times and listed,
        // it weighs 6.
        counts.addWord(word);
        listed.emplace(word, 1.0);
    }
    const auto logProbs = WittenBellEstimator::logProbabilities(counts);
    // Listed words, all of equal weight, place the floor only when no text supplied a word.
    return calibration_.table(alphabet_, logProbs, textWords_.empty() ? listed : textWords_);
}

}  // namespace tessora
