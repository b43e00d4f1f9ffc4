/*
 * Adds up word weights per trigram in a dense array, one slot for each possible key.
 */
#include "tools/NgramTrainer/TrigramCounts.h"

#include <utility>

namespace tessora {

// The array is sized from the member, which is declared first; the parameter has been moved from
// by then.
TrigramCounts::TrigramCounts(NgramAlphabet alphabet)
    : alphabet_(std::move(alphabet)), counts_(alphabet_.keyCount(), 0.0) {}

void TrigramCounts::addWord(std::string_view word, double weight) {
    for (const std::uint32_t key : alphabet_.windowKeys(word)) counts_[key] += weight;
}

}  // namespace tessora
