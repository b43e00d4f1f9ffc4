#pragma once

#include "tools/NgramTrainer/TrigramTable.h"

#include <string>
#include <vector>

namespace tessora {

// A language's two tables: the rich one grades words, the ordinary one gates conversions.
struct LanguageTables {
    TrigramTable rich;
    TrigramTable ordinary;
};

// One held-out word read twice: as typed in its own layout, and as the same keys give it in
// the layout of the other tables' language. Margins are mean log-probability minus floor,
// clamped at zero.
struct WordReading {
    double occurrences = 0.0;
    std::size_t letters = 0;
    double rightRich = 0.0;
    double rightOrdinary = 0.0;
    double wrongRich = 0.0;
    double wrongOrdinary = 0.0;
    // Letters and apostrophes only, so the engine would offer it as a conversion.
    bool wrongIsClean = false;
    // A keyboard symbol such as "[" before its last letter, which the scorer punishes outright.
    bool wrongHasMisplacedSymbol = false;
};

class LayoutSwapMeasurement {
public:
    LayoutSwapMeasurement(const LanguageTables& own, const LanguageTables& other, std::string language);

    // One reading per distinct word, weighted by its occurrences.
    std::vector<WordReading> readings(const std::vector<std::string>& words) const;

private:
    WordReading read(const std::string& word) const;

    const LanguageTables& own_;
    const LanguageTables& other_;
    std::string language_;
};

}  // namespace tessora
