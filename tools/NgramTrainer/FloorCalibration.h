#pragma once

#include "tools/NgramTrainer/TrigramTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace tessora {

// Places a table's floor below the mean log-probability that nearly every real word of the
// language reaches: at the mean that the given share of running-text words (of three letters
// or more) exceed, lowered by a fixed depth. Tied to real words rather than to the raw
// smoothing, the floor means the same in both languages, so margins compare across them.
// Keys whose log-probability does not exceed the floor are left out of the table: they read
// as the floor anyway, and that keeps the files small.
class FloorCalibration {
public:
    static constexpr double defaultRealWordShare = 0.99;
    static constexpr double defaultDepth = 4.0;
    static constexpr std::size_t minimumLetters = 3;

    FloorCalibration(double realWordShare, double depth) : realWordShare_(realWordShare), depth_(depth) {}

    // realWords: each distinct running-text word with its number of occurrences.
    TrigramTable table(const NgramAlphabet& alphabet, const std::map<std::uint32_t, double>& logProbs,
                       const std::unordered_map<std::string, double>& realWords) const;

private:
    double floorFor(const NgramAlphabet& alphabet, const std::map<std::uint32_t, double>& logProbs,
                    const std::unordered_map<std::string, double>& realWords) const;

    double realWordShare_;
    double depth_;
};

}  // namespace tessora
