/*
 * Measures how a language's held-out words score in their own layout and as the same keys typed in
 * another. Repeated words are first folded into counts, then each distinct word is retyped and
 * both spellings are graded by the rich and ordinary tables of their own side.
 */
#include "tools/NgramMeasure/LayoutSwapMeasurement.h"

#include "tools/NgramMeasure/KeyboardTransliteration.h"

#include "support/Unicode.h"

#include <algorithm>
#include <map>

namespace tessora {

namespace {

constexpr std::u32string_view misplacedSymbols = U"[]{};:\"<>`~§±";

// Looks no further than the last letter. Russian "хорошо" retyped is "[jhjij", whose bracket
// counts; "их" gives "b[", whose bracket does not. Without letters the range is empty and the
// answer is false.
bool hasMisplacedSymbol(const std::u32string& text) {
    const auto lastLetter = std::find_if(text.rbegin(), text.rend(), Unicode::isLetter);
    return std::any_of(text.begin(), lastLetter.base(),
                       [](char32_t c) { return misplacedSymbols.find(c) != std::u32string_view::npos; });
}

bool isClean(const std::u32string& text) {
    if (text.empty() || !Unicode::isLetter(text.front())) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char32_t c) { return Unicode::isLetter(c) || c == U'\'' || c == U'\u2019'; });
}

}  // namespace

// Keeps references to both tables, so they must outlive this object; the language is copied.
LayoutSwapMeasurement::LayoutSwapMeasurement(const LanguageTables& own, const LanguageTables& other,
                                             std::string language)
    : own_(own), other_(other), language_(std::move(language)) {}

std::vector<WordReading> LayoutSwapMeasurement::readings(const std::vector<std::string>& words) const {
    std::map<std::string, double> occurrences;
    // The ordered map also makes the readings come out sorted by word, whatever the input order.
    for (const auto& word : words) occurrences[word] += 1.0;
    std::vector<WordReading> readings;
    for (const auto& [word, count] : occurrences) {
        readings.push_back(read(word));
        readings.back().occurrences = count;
    }
    return readings;
}

WordReading LayoutSwapMeasurement::read(const std::string& word) const {
    const std::string wrong = KeyboardTransliteration::retype(word, language_, other_.rich.alphabet.language());
    const std::u32string wrongScalars = Unicode::scalars(wrong);
    WordReading reading;
    // Counted on the word as meant, so both readings fall in the same length band.
    reading.letters = own_.rich.alphabet.windowKeys(word).size();
    reading.rightRich = own_.rich.margin(word);
    reading.rightOrdinary = own_.ordinary.margin(word);
    reading.wrongRich = other_.rich.margin(wrong);
    reading.wrongOrdinary = other_.ordinary.margin(wrong);
    reading.wrongIsClean = isClean(wrongScalars);
    reading.wrongHasMisplacedSymbol = hasMisplacedSymbol(wrongScalars);
    return reading;
}

}  // namespace tessora
