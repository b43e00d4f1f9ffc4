/*
 * Turns the collected word readings into Markdown tables. Readings are stored per language label
 * as they are added, and printing walks them once for the word counts and once for each of the
 * four sections. The sections share two weighted statistics, a share and a set of quantiles, and
 * steer them with small filter and value functions. Column headings are partly literal text, so
 * they must be kept in step with the constants and loops that fill the rows.
 */
#include "tools/NgramMeasure/SeparationReport.h"

#include "tools/NgramMeasure/SwitchRule.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace tessora {

namespace {

// Must stay in ascending order to match the headings, which are built from this same list, as are
// the separator widths: 0.01 prints as p1.
constexpr std::array<double, 9> reportedQuantiles{0.01, 0.05, 0.10, 0.25, 0.50, 0.75, 0.90, 0.95, 0.99};

// The scorer's gate on a converted word that is not spelled right: above this rich margin
// its score clears -2.0.
constexpr double richGate = 2.0 / 3.0;
// The same figure as the ordinary margin gate in SwitchRule.cpp, and also written out in the ">
// 0.001" heading; a change has to reach all three.
constexpr double ordinaryGate = 0.001;

// Both ends are inclusive.
struct LengthBand {
    const char* name;
    std::size_t shortest;
    std::size_t longest;
};

// "all" overlaps the other bands, so the rows do not add up. It starts at 1, so a reading with no
// letters is in no band. The separation table's heading spells these bands out in this order.
constexpr std::array<LengthBand, 4> lengthBands{{{"1–2", 1, 2}, {"3–4", 3, 4}, {"5+", 5, 1000}, {"all", 1, 1000}}};

bool inBand(const WordReading& reading, const LengthBand& band) {
    return reading.letters >= band.shortest && reading.letters <= band.longest;
}

// The count must match the heading row above it, or Markdown will not render the table: 3 gives
// "|---|---|---|".
std::string separator(std::size_t columns) {
    std::string line;
    for (std::size_t i = 0; i < columns; ++i) line += "|---";
    return line + "|\n";
}

std::string percent(double share) { return fmt::format("{:.2f}%", 100.0 * share); }

}  // namespace

// Rows appear in the order of these calls. Labels are not merged, so adding one twice gives two
// rows.
void SeparationReport::add(std::string language, std::vector<WordReading> readings) {
    languages_.emplace_back(std::move(language), std::move(readings));
}

void SeparationReport::print(std::ostream& out) const {
    out << "## Held-out words measured\n\n| language | occurrences | distinct words |\n" << separator(3);
    for (const auto& [language, readings] : languages_) {
        double occurrences = 0.0;
        for (const auto& reading : readings) occurrences += reading.occurrences;
        out << "| " << language << " | " << occurrences << " | " << readings.size() << " |\n";
    }
    out << '\n';
    printSeparation(out);
    printSwitchRule(out);
    printMargins(out);
    printGains(out);
}

// Weighs by occurrences, not by distinct words: if a word seen 3 times passes and one seen once
// does not, the share is 0.75. When nothing passes the first filter the result is 0, which avoids
// dividing by zero.
double SeparationReport::share(const std::vector<WordReading>& readings, const Filter& among, const Filter& holds) {
    double total = 0.0;
    double held = 0.0;
    for (const auto& reading : readings) {
        if (!among(reading)) continue;
        total += reading.occurrences;
        if (holds(reading)) held += reading.occurrences;
    }
    return total == 0.0 ? 0.0 : held / total;
}

// Returns one value per reported quantile, found by walking the sorted values until the summed
// occurrences would pass q of the total. With 0.2 seen once and 0.5 seen 3 times, p10 looks for
// 0.4 of 4 and gives 0.2, while p25 steps past the first entry and gives 0.5. There is no
// interpolation between values.
std::vector<double> SeparationReport::quantiles(const std::vector<WordReading>& readings, const Filter& among,
                                                const Value& value) {
    std::vector<std::pair<double, double>> weighted;
    double total = 0.0;
    for (const auto& reading : readings) {
        if (!among(reading)) continue;
        weighted.emplace_back(value(reading), reading.occurrences);
        total += reading.occurrences;
    }
    // Pairs sort by value first; the walk below relies on that.
    std::sort(weighted.begin(), weighted.end());
    std::vector<double> result;
    for (const double q : reportedQuantiles) {
        double seen = 0.0;
        auto entry = weighted.begin();
        while (entry != weighted.end() && seen + entry->second <= q * total) seen += (entry++)->second;
        // If the walk runs off the end, the largest value stands in; with no readings at all it is
        // 0.
        result.push_back(entry == weighted.end() ? (weighted.empty() ? 0.0 : weighted.back().first) : entry->first);
    }
    return result;
}

void SeparationReport::printSeparation(std::ostream& out) const {
    out << "## Right reading above wrong reading (rich margins, clamped at 0; ties in brackets)\n\n"
        << "| language | 1–2 letters | 3–4 letters | 5+ letters | all |\n" << separator(5);
    for (const auto& [language, readings] : languages_) {
        out << "| " << language;
        for (const auto& band : lengthBands) {
            const Filter among = [&band](const WordReading& r) { return inBand(r, band); };
            const double above = share(readings, among, [](const WordReading& r) { return r.rightRich > r.wrongRich; });
            // Exact equality is meant: two margins clamped at 0 tie, and neither reading can then
            // be called better.
            const double tied = share(readings, among, [](const WordReading& r) { return r.rightRich == r.wrongRich; });
            out << " | " << percent(above) << " (" << percent(tied) << ")";
        }
        out << " |\n";
    }
    out << '\n';
}

void SeparationReport::printSwitchRule(std::ostream& out) const {
    out << "## Switch verdict, words of " << SwitchRule::minimumLetters << "+ letters, no lexicon entries\n\n"
        << "| language | typed wrong, brought back: conversion misspelled | conversion spelled"
        << " | typed right, rewritten: word misspelled | word spelled |\n" << separator(5);
    const Filter longWords = [](const WordReading& r) { return r.letters >= SwitchRule::minimumLetters; };
    for (const auto& [language, readings] : languages_) {
        out << "| " << language;
        // False before true follows the heading, misspelled before spelled. No spell checker runs:
        // the same words are judged under both assumptions, so the paired columns are bounds for a
        // real mix, not shares to be added.
        for (const bool spelled : {false, true}) {
            out << " | " << percent(share(readings, longWords, [spelled](const WordReading& r) {
                return SwitchRule::bringsBack(r, spelled);
            }));
        }
        for (const bool spelled : {false, true}) {
            out << " | " << percent(share(readings, longWords, [spelled](const WordReading& r) {
                return SwitchRule::rewrites(r, spelled);
            }));
        }
        out << " |\n";
    }
    out << '\n';
}

void SeparationReport::printMargins(std::ostream& out) const {
    out << "## Margins of words of 3+ letters (mean log-probability minus floor, clamped at 0)\n\n| language | reading | table";
    for (const double q : reportedQuantiles) out << fmt::format(" | p{:.0f}", 100.0 * q);
    // Three leading columns, the quantiles and two gates: 14 with nine quantiles.
    out << " | > 0.001 | > 2/3 |\n" << separator(3 + reportedQuantiles.size() + 2);
    const Filter three = [](const WordReading& r) { return r.letters >= 3; };
    // Each name holds a "|" of its own and so fills two columns, reading and table.
    const std::array<std::pair<const char*, Value>, 4> columns{{
        {"right | rich", [](const WordReading& r) { return r.rightRich; }},
        {"right | ordinary", [](const WordReading& r) { return r.rightOrdinary; }},
        {"wrong | rich", [](const WordReading& r) { return r.wrongRich; }},
        {"wrong | ordinary", [](const WordReading& r) { return r.wrongOrdinary; }},
    }};
    for (const auto& [language, readings] : languages_) {
        for (const auto& [name, value] : columns) {
            out << "| " << language << " | " << name;
            for (const double v : quantiles(readings, three, value)) out << fmt::format(" | {:.2f}", v);
            out << " | " << percent(share(readings, three, [&value](const WordReading& r) { return value(r) > ordinaryGate; }))
                << " | " << percent(share(readings, three, [&value](const WordReading& r) { return value(r) > richGate; }))
                << " |\n";
        }
    }
    out << '\n';
}

void SeparationReport::printGains(std::ostream& out) const {
    out << "## Rich margin of the right reading minus that of the wrong reading\n\n| language | letters";
    for (const double q : reportedQuantiles) out << fmt::format(" | p{:.0f}", 100.0 * q);
    out << " | ≥ 2/3 |\n" << separator(2 + reportedQuantiles.size() + 1);
    // Can be negative, when the wrong reading has the higher margin.
    const Value gain = [](const WordReading& r) { return r.rightRich - r.wrongRich; };
    for (const auto& [language, readings] : languages_) {
        for (const auto& band : lengthBands) {
            const Filter among = [&band](const WordReading& r) { return inBand(r, band); };
            out << "| " << language << " | " << band.name;
            for (const double v : quantiles(readings, among, gain)) out << fmt::format(" | {:.2f}", v);
            // The rich gate serves here as a gain. A score grows by 1.5 per unit of margin, so 2/3
            // more margin is 1.0 more score, the least gain the switch rule accepts between two
            // misspelled readings. That rule takes equality, hence >= here and > in the margins
            // table.
            out << " | " << percent(share(readings, among, [&gain](const WordReading& r) { return gain(r) >= richGate; }))
                << " |\n";
        }
    }
    out << '\n';
}

}  // namespace tessora
