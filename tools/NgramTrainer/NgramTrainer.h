#pragma once

#include "tools/NgramTrainer/FloorCalibration.h"
#include "tools/NgramTrainer/TrigramTable.h"
#include "tools/NgramTrainer/WordSplitter.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tessora {

// Learns one language's table from running text and word lists.
class NgramTrainer {
public:
    NgramTrainer(const NgramAlphabet& alphabet, FloorCalibration calibration);

    // Every occurrence of a word counts, so frequent words weigh as they do in typing; these
    // words also place the floor.
    void addText(std::string_view text);
    // One entry per line, anything from the first "/" or blank on (a spelling dictionary's
    // affix flags) ignored. Each distinct word counts once, whatever the number of entries:
    // the list brings words the text never used, not frequencies.
    void addWordList(std::string_view list);

    TrigramTable table() const;

private:
    NgramAlphabet alphabet_;
    WordSplitter splitter_;
    FloorCalibration calibration_;
    std::unordered_map<std::string, double> textWords_;
    std::unordered_set<std::string> listedWords_;
};

}  // namespace tessora
