/*
 * Turns a full map of trigram log-probabilities into a table with a floor. Each real word gets the
 * mean log-probability of its windows, the means are sorted with the words' weights, and the floor
 * goes a fixed depth below the point where the chosen share of the weight lies. Keys that do not
 * rise above the floor are then dropped. The map has to hold a value for each window of the real
 * words.
 */
#include "tools/NgramTrainer/FloorCalibration.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tessora {

namespace {

double meanLogProb(const std::vector<std::uint32_t>& keys, const std::map<std::uint32_t, double>& logProbs) {
    double sum = 0.0;
    // at() throws for a missing key. The estimator's map has every key whose middle symbol is a
    // letter, and windowKeys forms no others.
    for (const std::uint32_t key : keys) sum += logProbs.at(key);
    // The caller has already skipped short words, so the divisor is never zero here.
    return sum / static_cast<double>(keys.size());
}

}  // namespace

double FloorCalibration::floorFor(const NgramAlphabet& alphabet, const std::map<std::uint32_t, double>& logProbs,
                                  const std::unordered_map<std::string, double>& realWords) const {
    std::vector<std::pair<double, double>> meansWithWeights;
    double total = 0.0;
    for (const auto& [word, occurrences] : realWords) {
        const auto keys = alphabet.windowKeys(word);
        // A word of n letters has n windows, so the number of keys is its number of letters:
        // "don't" counts as 4.
        if (keys.size() < minimumLetters) continue;
        meansWithWeights.emplace_back(meanLogProb(keys, logProbs), occurrences);
        total += occurrences;
    }
    // Without words to calibrate on, the floor is the lowest log-probability: leaving out the
    // keys that equal it loses nothing.
    if (meansWithWeights.empty()) {
        return std::min_element(logProbs.begin(), logProbs.end(), [](const auto& x, const auto& y) {
                   return x.second < y.second;
               })->second;
    }
    std::sort(meansWithWeights.begin(), meansWithWeights.end());
    const double below = (1.0 - realWordShare_) * total;
    double seen = 0.0;
    for (const auto& [mean, weight] : meansWithWeights) {
        seen += weight;
        // With a share of 0.99 and a total of 200, about 2 may lie below. Means -9 (weight 1) and
        // -7 (weight 2) bring seen to 1, then 3, so -7 is taken and a depth of 4 puts the floor at
        // -11.
        if (seen > below) return mean - depth_;
    }
    // Reached when the running weight never exceeds the threshold, as with a share of 0; the
    // highest mean then serves.
    return meansWithWeights.back().first - depth_;
}

TrigramTable FloorCalibration::table(const NgramAlphabet& alphabet, const std::map<std::uint32_t, double>& logProbs,
                                     const std::unordered_map<std::string, double>& realWords) const {
    TrigramTable table{alphabet, static_cast<float>(floorFor(alphabet, logProbs, realWords)), {}};
    for (const auto& [key, logProb] : logProbs) {
        const auto stored = static_cast<float>(logProb);
        // Compared after narrowing to float, so a value that rounds to the floor itself is left
        // out too.
        if (stored > table.floorLogProb) table.logProbByKey.emplace(key, stored);
    }
    return table;
}

}  // namespace tessora
