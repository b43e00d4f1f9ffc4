/*
 * Scores words against a finished table, reading keys it does not list as the floor.
 */
#include "tools/NgramTrainer/TrigramTable.h"

#include <algorithm>

namespace tessora {

double TrigramTable::averageLogProb(std::string_view word) const {
    const auto keys = alphabet.windowKeys(word);
    if (keys.empty()) return floorLogProb;
    double sum = 0.0;
    for (const std::uint32_t key : keys) {
        const auto entry = logProbByKey.find(key);
        sum += entry == logProbByKey.end() ? floorLogProb : entry->second;
    }
    return sum / static_cast<double>(keys.size());
}

double TrigramTable::margin(std::string_view word) const {
    // With a floor of -11, an average of -8 gives 3; an average under the floor gives 0.
    return std::max(0.0, averageLogProb(word) - floorLogProb);
}

}  // namespace tessora
