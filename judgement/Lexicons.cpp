/*
 * Turns the constant lists into hash sets and answers whether a word, domain or mark is in them.
 * The lookups by language reduce the language to its key and fold the word with lookupForm before
 * they touch a set, while the domain and punctuation tests compare the string as given. The sets
 * are function-local statics, so the first call pays for building and later calls share the same
 * read-only object.
 */
#include "judgement/Lexicons.h"

#include "judgement/LexiconLists.h"
#include "layouts/LanguageCodes.h"
#include "support/Unicode.h"

#include <span>

namespace tessora {

namespace {

LexiconSet makeSet(std::span<const std::string_view> list) {
    // The list's length is the initial bucket count, which spares rehashing during the fill. A
    // duplicate entry collapses into one.
    LexiconSet set(list.size());
    for (const std::string_view entry : list) set.emplace(entry);
    return set;
}

// The word as the sets hold it: lower-cased, in NFC (a canonically equivalent spelling
// matches). normalized returns ASCII text as it is.
std::string lookupForm(std::string_view word) { return Unicode::normalized(Unicode::toLower(word)); }

bool contains(const std::map<std::string, LexiconSet, std::less<>>& sets, std::string_view word,
              std::string_view language) {
    const auto set = sets.find(languageKey(language));
    // A language without a set gives false before the word is folded.
    return set != sets.end() && set->second.contains(lookupForm(word));
}

}  // namespace

const std::map<std::string, LexiconSet, std::less<>>& abbreviationSets() {
    // Both languages' sets are built together here, whichever was asked for.
    static const std::map<std::string, LexiconSet, std::less<>> sets{
        {"en", makeSet(lexicon_lists::technicalAbbreviations())},
        {"ru", makeSet(lexicon_lists::russianAbbreviations())},
    };
    return sets;
}

const std::map<std::string, LexiconSet, std::less<>>& shortWordSets() {
    static const std::map<std::string, LexiconSet, std::less<>> sets{
        {"ru", makeSet(lexicon_lists::russianShortWords())},
        {"en", makeSet(lexicon_lists::englishShortWords())},
        {"uk", makeSet(lexicon_lists::ukrainianShortWords())},
    };
    return sets;
}

const LexiconSet& russianCommonWordSet() {
    static const LexiconSet set = makeSet(lexicon_lists::russianCommonWords());
    return set;
}

const LexiconSet& englishCommonWordSet() {
    static const LexiconSet set = makeSet(lexicon_lists::englishCommonWords());
    return set;
}

const LexiconSet& topLevelDomains() {
    static const LexiconSet set = makeSet(lexicon_lists::topLevelDomainList());
    return set;
}

const LexiconSet& slipPunctuation() {
    static constexpr std::string_view list[] = {".", ","};
    static const LexiconSet set = makeSet(list);
    return set;
}

bool isAbbreviation(std::string_view word, std::string_view language) {
    return contains(abbreviationSets(), word, language);
}

bool isCommonWord(std::string_view word, std::string_view language) {
    const std::string key = languageKey(language);
    if (key == "ru") return russianCommonWordSet().contains(lookupForm(word));
    if (key == "en") return englishCommonWordSet().contains(lookupForm(word));
    return false;
}

bool isKnownWord(std::string_view word, std::string_view language) {
    // For "uk" the short words decide alone, since isCommonWord answers false for it.
    return contains(shortWordSets(), word, language) || isCommonWord(word, language);
}

bool isTopLevelDomain(std::string_view lowercased) { return topLevelDomains().contains(lowercased); }

// The whole string must match, so ".," or an empty string is false.
bool isSlipPunctuation(std::string_view character) { return slipPunctuation().contains(character); }

}  // namespace tessora
