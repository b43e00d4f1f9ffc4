#pragma once

#include "tools/NgramMeasure/LayoutSwapMeasurement.h"

namespace tessora {

// The auto-switch verdict for a word of four letters or more, with no lexicon or learned
// entry involved: the word scores and the ordinary table's gate, with the spell checker's yes
// or no for the word in question given and the other reading always misspelled.
class SwitchRule {
public:
    static constexpr std::size_t minimumLetters = 4;

    // The word was typed in the other layout: is it converted back?
    static bool bringsBack(const WordReading& reading, bool conversionSpelled);
    // The word was typed in its own layout: is it rewritten all the same?
    static bool rewrites(const WordReading& reading, bool wordSpelled);

private:
    static double score(double richMargin, bool spelled);
    static bool switches(double typedScore, double convertedScore, double convertedOrdinaryMargin,
                         bool convertedSpelled);
};

}  // namespace tessora
