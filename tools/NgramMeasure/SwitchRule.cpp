/*
 * Replays the switch decision on stored margins: each reading becomes a score, and a conversion
 * must have evidence, clear a floor and beat the typed text by a set gain.
 */
#include "tools/NgramMeasure/SwitchRule.h"

namespace tessora {

namespace {

constexpr double misplacedSymbolScore = -3.0;
constexpr double minimumConvertedScore = -2.0;
constexpr double minimumGain = 1.0;
constexpr double minimumOrdinaryMargin = 0.001;

}  // namespace

// A misspelled word with margin 2/3 gets 1.0 - 1.5 - 1.5 = -2.0, just failing the strict floor;
// spelled right it gets 2.5.
double SwitchRule::score(double richMargin, bool spelled) {
    return 1.5 * richMargin - 1.5 + (spelled ? 3.0 : -1.5);
}

bool SwitchRule::switches(double typedScore, double convertedScore, double convertedOrdinaryMargin,
                          bool convertedSpelled) {
    const bool evidence = convertedOrdinaryMargin > minimumOrdinaryMargin || convertedSpelled;
    return evidence && convertedScore > minimumConvertedScore && convertedScore - typedScore >= minimumGain;
}

bool SwitchRule::bringsBack(const WordReading& reading, bool conversionSpelled) {
    // The fixed -3.0 equals a misspelled word's score at margin 0, so any rich margin is ignored.
    const double typed = reading.wrongHasMisplacedSymbol ? misplacedSymbolScore : score(reading.wrongRich, false);
    return switches(typed, score(reading.rightRich, conversionSpelled), reading.rightOrdinary, conversionSpelled);
}

bool SwitchRule::rewrites(const WordReading& reading, bool wordSpelled) {
    if (!reading.wrongIsClean) return false;
    return switches(score(reading.rightRich, wordSpelled), score(reading.wrongRich, false), reading.wrongOrdinary,
                    false);
}

}  // namespace tessora
