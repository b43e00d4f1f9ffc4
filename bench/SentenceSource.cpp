/*
 * Turns raw text into a list of sentences, one input line at a time. One ICU break iterator is
 * made per call and used again for every line. Each line is first normalised, by collapsing white
 * space or by rejoining tokens, and split then appends its sentences to the shared result.
 */
#include "SentenceSource.h"

#include "support/Unicode.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace tessora {

namespace {

// White space of any kind becomes single spaces, and none is left at the ends.
std::string collapsed(std::string_view text) {
    std::string out;
    // A space is owed until the next visible character, so a run of blanks yields one.
    bool space = false;
    for (const char32_t scalar : Unicode::scalars(Unicode::trimmed(text))) {
        if (Unicode::isWhiteSpace(scalar)) {
            space = true;
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += Unicode::fromScalar(scalar);
    }
    return out;
}

bool closes(std::string_view token) {
    // Tokens match whole, so "..." is not in the list and keeps the space before it.
    static constexpr std::string_view closing[] = {",", ".", ";", ":", "!", "?", ")", "''"};
    return std::ranges::find(closing, token) != std::end(closing);
}

bool opens(std::string_view token) { return token == "(" || token == "``"; }

std::string_view quoteOf(std::string_view token) { return token == "``" || token == "''" ? "\"" : token; }

}  // namespace

// The standard suppressions keep "Mr. Smith" and the like in one sentence.
std::vector<std::string> SentenceSource::sentences(std::string_view text) const {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createSentenceInstance(icu::Locale((language_ + "@ss=standard").c_str()), status));
    std::vector<std::string> found;
    // Must come before the loop, which dereferences the iterator.
    if (U_FAILURE(status)) return found;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        split(*breaks, tokenised_ ? untokenised(line) : collapsed(line), found);
    }
    return found;
}

// "( a , b )" becomes "(a, b)". The flag starts true so that the first token gets no space before
// it.
std::string SentenceSource::untokenised(std::string_view text) {
    std::istringstream tokens{std::string(text)};
    std::string out;
    bool afterOpening = true;
    for (std::string token; tokens >> token;) {
        if (!afterOpening && !closes(token)) out += ' ';
        out += quoteOf(token);
        // Tests the raw token, because both kinds of quote look the same once quoteOf has replaced
        // them.
        afterOpening = opens(token);
    }
    return out;
}

void SentenceSource::split(icu::BreakIterator& breaks, const std::string& line, std::vector<std::string>& into) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(line);
    // The iterator refers to text, so text has to outlive the loop.
    breaks.setText(text);
    for (int32_t start = breaks.first(), end = breaks.next(); end != icu::BreakIterator::DONE;
         start = end, end = breaks.next()) {
        std::string sentence;
        text.tempSubStringBetween(start, end).toUTF8String(sentence);
        // ICU leaves the space between two sentences at the end of the first.
        const std::string_view trimmed = Unicode::trimmed(sentence);
        if (!trimmed.empty()) into.emplace_back(trimmed);
    }
}

}  // namespace tessora
