#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// What typing came to over the sentences of one language in one condition, word by word
// against the sentence meant. Words are the runs between spaces, punctuation included.
// When the field holds as many words as the sentence, a word is changed where it differs
// from the one at its place; otherwise (a space lost or gained) the sentence's words
// outside a longest common run of words, in order, of the two are changed.
class SentenceScore {
public:
    explicit SentenceScore(std::size_t examplesKept) : examplesKept_(examplesKept) {}

    // The field as typing left it, which should hold the sentence and a space after it.
    void add(std::string_view meant, std::string_view field);

    std::size_t sentences() const { return sentences_; }
    std::size_t exactSentences() const { return exactSentences_; }
    std::size_t words() const { return words_; }
    std::size_t changedWords() const { return changedWords_; }
    std::size_t rightFirstWords() const { return rightFirstWords_; }
    // The first sentences that did not come out exactly: "meant → field", then the
    // changed words as "meant → field" when the word counts agree (none: only the white
    // space differs).
    const std::vector<std::string>& examples() const { return examples_; }

private:
    using Words = std::vector<std::string>;
    static Words wordsOf(std::string_view text);
    static std::size_t changed(const Words& meant, const Words& field);
    static std::string example(std::string_view meant, std::string_view field, const Words& meantWords,
                               const Words& fieldWords);

    std::size_t examplesKept_;
    std::size_t sentences_ = 0;
    std::size_t exactSentences_ = 0;
    std::size_t words_ = 0;
    std::size_t changedWords_ = 0;
    std::size_t rightFirstWords_ = 0;
    std::vector<std::string> examples_;
};

}  // namespace tessora
