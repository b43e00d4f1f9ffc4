#pragma once

#include <unicode/brkiter.h>

#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// The sentences of running text, as a person would type them: split by ICU's sentence
// rules, white space collapsed to single spaces, punctuation, quotes and capitals as
// written. A line break ends a sentence, as it does for ICU, which reads it as the end of
// a paragraph: the Brown corpus holds a sentence a line, the fortunes mostly a saying a line
// with its author on the next. Tokenised text (Brown's "word , word" and `` '' quotes) is
// put back into ordinary prose first.
class SentenceSource {
public:
    SentenceSource(std::string_view language, bool tokenised) : language_(language), tokenised_(tokenised) {}

    // None when ICU has no sentence rules for the language.
    std::vector<std::string> sentences(std::string_view text) const;

    // No space before , . ; : ! ? ) or a closing quote, none after ( or an opening quote;
    // `` and '' become ".
    static std::string untokenised(std::string_view text);

private:
    static void split(icu::BreakIterator& breaks, const std::string& line, std::vector<std::string>& into);

    std::string language_;
    bool tokenised_;
};

}  // namespace tessora
