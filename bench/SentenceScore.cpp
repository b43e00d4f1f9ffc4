/*
 * Tallies how closely typed fields match the sentences meant. Each call to add splits both texts
 * into words, compares them and adds to totals that run over the object's whole life. The exact
 * test looks at the raw text while the word counts ignore white space, so a sentence can be
 * inexact without one changed word.
 */
#include "SentenceScore.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <sstream>

namespace tessora {

namespace {

// How many words of a appear, in order, in b.
std::size_t commonRun(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Two rows of the table are enough: previous[j] holds the best count for the words of a
    // already handled against the first j words of b.
    std::vector<std::size_t> previous(b.size() + 1, 0);
    std::vector<std::size_t> current(b.size() + 1, 0);
    for (const std::string& word : a) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            current[j + 1] = word == b[j] ? previous[j] + 1 : std::max(previous[j + 1], current[j]);
        }
        // The old row's values are overwritten before they are read again, and slot 0 stays zero.
        // After the last swap the answer is in previous.
        std::swap(previous, current);
    }
    return previous.back();
}

}  // namespace

void SentenceScore::add(std::string_view meant, std::string_view field) {
    const Words meantWords = wordsOf(meant);
    const Words fieldWords = wordsOf(field);
    const bool exact = field == std::string(meant) + ' ';
    ++sentences_;
    words_ += meantWords.size();
    changedWords_ += changed(meantWords, fieldWords);
    if (exact) ++exactSentences_;
    if (!fieldWords.empty() && fieldWords.front() == meantWords.front()) ++rightFirstWords_;
    if (!exact && examples_.size() < examplesKept_) examples_.push_back(example(meant, field, meantWords, fieldWords));
}

SentenceScore::Words SentenceScore::wordsOf(std::string_view text) {
    std::istringstream stream{std::string(text)};
    Words words;
    for (std::string word; stream >> word;) words.push_back(std::move(word));
    return words;
}

std::size_t SentenceScore::changed(const Words& meant, const Words& field) {
    // For "in the end" typed as "inthe end" the common run is "end", so 3 - 1 = 2 words changed.
    // An extra word in the field adds nothing by itself.
    if (meant.size() != field.size()) return meant.size() - commonRun(meant, field);
    std::size_t count = 0;
    for (std::size_t i = 0; i < meant.size(); ++i) count += meant[i] != field[i] ? 1 : 0;
    return count;
}

std::string SentenceScore::example(std::string_view meant, std::string_view field, const Words& meantWords,
                                   const Words& fieldWords) {
    const std::string line = fmt::format("{} → {}", meant, field);
    if (meantWords.size() != fieldWords.size()) return line;
    std::vector<std::string> changes;
    for (std::size_t i = 0; i < meantWords.size(); ++i) {
        if (meantWords[i] != fieldWords[i]) changes.push_back(fmt::format("{} → {}", meantWords[i], fieldWords[i]));
    }
    if (changes.empty()) return line + "  [white space differs]";
    return line + fmt::format("  [{}]", fmt::join(changes, "; "));
}

}  // namespace tessora
