#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tessora {

// A set of strings that answers membership of a string_view without building a string.
struct LexiconHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};
using LexiconSet = std::unordered_set<std::string, LexiconHash, std::equal_to<>>;

// The built-in lexicons. Each set is built from its list once, on first use,
// thread-safely, and only read afterwards. The word lookups reduce the language code to
// its key (first two characters, lower-cased: "en-US" gives "en"), lower-case the word
// with the locale-independent Unicode mapping and compare its NFC form exactly: nothing is
// trimmed, so "api," is not an abbreviation.

// True when the language has an abbreviation set ("en": technical, "ru": Russian) and
// the lower-cased word is in it.
bool isAbbreviation(std::string_view word, std::string_view language);
// "ru" and "en" only; any other language is false. Each language's set is built the
// first time that language is asked for.
bool isCommonWord(std::string_view word, std::string_view language);
// A short word of the language ("ru", "en", "uk"), else isCommonWord.
bool isKnownWord(std::string_view word, std::string_view language);
// Membership of an already lower-cased string (the auto-switch engine's domain test); no lower-casing.
bool isTopLevelDomain(std::string_view lowercased);
// Membership of one character in slipPunctuation ("." and ",").
bool isSlipPunctuation(std::string_view character);

// The sets themselves, for callers that want them whole and for tests.
const std::map<std::string, LexiconSet, std::less<>>& abbreviationSets();  // "en", "ru"
const std::map<std::string, LexiconSet, std::less<>>& shortWordSets();     // "ru", "en", "uk"
const LexiconSet& russianCommonWordSet();
const LexiconSet& englishCommonWordSet();
const LexiconSet& topLevelDomains();
const LexiconSet& slipPunctuation();

}  // namespace tessora
