#pragma once

#include "tools/NgramTrainer/NgramAlphabet.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessora {

// Weighted counts of trigram windows, by key. A running-text word adds its windows once
// per occurrence; a word-list entry may add them with any weight.
class TrigramCounts {
public:
    explicit TrigramCounts(NgramAlphabet alphabet);

    void addWord(std::string_view word, double weight = 1.0);

    const NgramAlphabet& alphabet() const { return alphabet_; }
    double count(std::uint32_t key) const { return counts_[key]; }

private:
    NgramAlphabet alphabet_;
    std::vector<double> counts_;
};

}  // namespace tessora
