#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// The system spell checker as Parts 3.3, 5.4 and 7.1 ask it: which languages it offers,
// and where the first misspelled word of a text is. Safe to call from any thread (the
// scorer runs on the main thread and on the start-up warm-up thread at once).
class SpellChecker {
public:
    // A word of the text as UTF-8 byte offsets: text.substr(location, length) is the word.
    struct Range {
        std::size_t location = 0;
        std::size_t length = 0;
        bool operator==(const Range&) const = default;
    };

    virtual ~SpellChecker() = default;

    // The languages the checker has dictionaries for, named like "en_US" and "ru_RU", in
    // a stable order. Read afresh on every call.
    virtual std::vector<std::string> availableLanguages() const = 0;

    // The first misspelled word of text checked in language, or none when every word is
    // spelled acceptably. The language is one of availableLanguages as listed there, or
    // a language code that names one ("en" or "EN-us" finds en_US, as the scorer's
    // spellCheckerLanguage does); a language the checker has no dictionary for checks
    // nothing and answers none. Words are split as a spell checker does: a trailing comma
    // is not part of a word, an inner hyphen or apostrophe is; numbers are not words.
    virtual std::optional<Range> firstMisspelledWord(std::string_view text, std::string_view language) const = 0;
};

}  // namespace tessora
