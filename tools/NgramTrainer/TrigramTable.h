#pragma once

#include "tools/NgramTrainer/NgramAlphabet.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace tessora {

// A table as its file holds it: the floor, which stands for every key not listed, and the
// listed log-probabilities.
struct TrigramTable {
    NgramAlphabet alphabet;
    float floorLogProb = 0.0f;
    std::map<std::uint32_t, float> logProbByKey;

    // Mean log-probability of the word's windows, the floor for a word without letters.
    double averageLogProb(std::string_view word) const;
    // How far the word rises above the floor, never below zero.
    double margin(std::string_view word) const;
};

}  // namespace tessora
