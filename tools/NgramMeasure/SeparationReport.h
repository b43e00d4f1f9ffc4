#pragma once

#include "tools/NgramMeasure/LayoutSwapMeasurement.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tessora {

// Prints, per language and weighted by occurrences, how well the tables tell a word typed in
// its own layout from the same keys typed in the other one: the share of words whose right
// reading has the higher margin, what the switch verdict makes of them, and where the margins
// lie against the thresholds.
class SeparationReport {
public:
    void add(std::string language, std::vector<WordReading> readings);
    void print(std::ostream& out) const;

private:
    using Filter = std::function<bool(const WordReading&)>;
    using Value = std::function<double(const WordReading&)>;

    void printSeparation(std::ostream& out) const;
    void printSwitchRule(std::ostream& out) const;
    void printMargins(std::ostream& out) const;
    void printGains(std::ostream& out) const;

    static double share(const std::vector<WordReading>& readings, const Filter& among, const Filter& holds);
    static std::vector<double> quantiles(const std::vector<WordReading>& readings, const Filter& among,
                                         const Value& value);

    std::vector<std::pair<std::string, std::vector<WordReading>>> languages_;
};

}  // namespace tessora
