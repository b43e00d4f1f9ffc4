#include "tools/NgramTrainer/WordSplitter.h"

#include "support/Unicode.h"

namespace tessora {

namespace {

// U+02BC is the apostrophe Ukrainian spelling asks for (мʼясо), and Shift with the
// apostrophe key types it in the Ukrainian layout.
bool isApostrophe(char32_t scalar) { return scalar == U'\'' || scalar == U'\u2019' || scalar == U'\u02BC'; }

}  // namespace

std::vector<std::string> WordSplitter::words(std::string_view text) const {
    const std::u32string scalars = Unicode::scalars(Unicode::toLower(text));
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        const char32_t scalar = scalars[i];
        const bool joinsLetters = isApostrophe(scalar) && !word.empty() && i + 1 < scalars.size() &&
                                  isLetter(scalars[i + 1]);
        if (isLetter(scalar) || joinsLetters) {
            word += Unicode::fromScalar(scalar);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace tessora
