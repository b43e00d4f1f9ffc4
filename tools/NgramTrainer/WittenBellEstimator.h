#pragma once

#include "tools/NgramTrainer/TrigramCounts.h"

#include <cstdint>
#include <map>

namespace tessora {

// Interpolated Witten-Bell estimate of P(c | a b). Each context keeps for continuations it
// never saw the share of its mass that new continuations took in training, and hands that
// share to the next shorter context: trigram, then bigram, then unigram with one added to
// every count, so no symbol is impossible.
class WittenBellEstimator {
public:
    // Natural log-probability of every key the scorer can form from a word's letters:
    // (a, b, c) with b a letter, a and c letters or the boundary.
    static std::map<std::uint32_t, double> logProbabilities(const TrigramCounts& counts);
};

}  // namespace tessora
