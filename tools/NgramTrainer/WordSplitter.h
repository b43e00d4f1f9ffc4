#pragma once

#include "tools/NgramTrainer/NgramAlphabet.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessora {

// Cuts running text into the words a table learns from: lower-cased runs of the alphabet's
// letters. An apostrophe (', ’ or ʼ) between two letters stays inside the word ("don't" and
// "п'ять" are one word each, as the scorer sees them) and adds no window; any other
// character ends the word, so hyphenated compounds give their parts, which is how the
// scorer grades them too.
class WordSplitter {
public:
    explicit WordSplitter(NgramAlphabet alphabet) : alphabet_(std::move(alphabet)) {}

    std::vector<std::string> words(std::string_view text) const;

private:
    bool isLetter(char32_t scalar) const { return alphabet_.indexOf(scalar).has_value(); }

    NgramAlphabet alphabet_;
};

}  // namespace tessora
