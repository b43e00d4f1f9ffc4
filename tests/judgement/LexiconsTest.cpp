/*
 * Pins the contents of the word lists and the matching rules of the lookups built on them. Exact
 * set sizes and boundary entries catch a list that was changed or reordered, and tables of cases
 * probe the lookups with regional language tags, capitals, stray punctuation and decomposed
 * letters. The last test asks the same questions from eight threads at once and expects the same
 * answers.
 */
#include "judgement/LexiconLists.h"
#include "judgement/Lexicons.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tessora {
namespace {

TEST(LexiconsTest, SetSizes) {
    // Ukrainian has short words but no abbreviations, hence two languages here and three in
    // shortWordSets(). The sizes are exact, so adding or removing an entry means updating its
    // number too.
    EXPECT_EQ(abbreviationSets().size(), 2u);
    EXPECT_EQ(abbreviationSets().at("en").size(), 206u);
    EXPECT_EQ(abbreviationSets().at("ru").size(), 67u);
    EXPECT_EQ(shortWordSets().size(), 3u);
    EXPECT_EQ(shortWordSets().at("ru").size(), 34u);
    EXPECT_EQ(shortWordSets().at("en").size(), 35u);
    EXPECT_EQ(shortWordSets().at("uk").size(), 42u);
    EXPECT_EQ(russianCommonWordSet().size(), 1076u);
    EXPECT_EQ(englishCommonWordSet().size(), 1518u);
    EXPECT_EQ(topLevelDomains().size(), 222u);
    EXPECT_EQ(slipPunctuation(), (LexiconSet{".", ","}));
}

TEST(LexiconsTest, ListsAreLowerCaseAndTheCommonWordListsInCodePointOrder) {
    for (const auto list : {lexicon_lists::russianCommonWords(), lexicon_lists::englishCommonWords()}) {
        // Strings compare by unsigned bytes, and UTF-8 keeps code point order under that
        // comparison. Equal neighbours still count as sorted.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    }
    EXPECT_EQ(lexicon_lists::russianCommonWords().front(), "аа");
    // ё (U+0451) sorts after я (U+044F), so a word beginning with ё would end up behind this one.
    EXPECT_EQ(lexicon_lists::russianCommonWords().back(), "ящик");
    EXPECT_EQ(lexicon_lists::englishCommonWords().front(), "'[j");
    EXPECT_EQ(lexicon_lists::englishCommonWords().back(), "zoom");
    const auto russian = lexicon_lists::russianCommonWords();
    const auto yo = std::count_if(russian.begin(), russian.end(),
                                  [](std::string_view word) { return word.find("ё") != std::string_view::npos; });
    EXPECT_EQ(yo, 12);
}

TEST(LexiconsTest, IsAbbreviation) {
    // The language tag is cut to its primary part and its case ignored, so "ru_RU" and "RU-ru"
    // both reach "ru". The word is folded to lower case but not stripped: "api," fails on its
    // comma.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"API", "en-US", true},   {"api", "en", true},     {"api,", "en", false}, {"api", "de", false},
        {"api", "ru", false},     {"ai's", "en", true},    {"b2b", "EN", true},   {"США", "ru", true},
        {"сша", "ru_RU", true},   {"сша", "en", false},    {"ceo", "en", true},   {"ЧП", "ru", true},
        {"снилс", "RU-ru", true}, {"снилс", "uk", false},  {"", "en", false},     {"ap i", "en", false},
    };
    for (const auto& [word, language, expected] : cases) {
        EXPECT_EQ(isAbbreviation(word, language), expected) << word << " " << language;
    }
}

TEST(LexiconsTest, IsKnownWord) {
    // Known words are the short words and the common words together. Entries match whole,
    // punctuation included: "bye." is listed and "bye" is not, so only the first is known.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Мы", "ru", true},     {"МЫ", "ru", true},      {"мы", "uk", false},  {"vs", "en", true},
        {"ok", "en-GB", true},  {"ok", "ru", false},     {"a", "en", true},    {"я", "ru", true},
        {"привет", "ru", false}, {"база", "ru", true},   {"year", "en", true}, {"YEAR", "en", true},
        {",elm", "en", true},   {"cxёn", "en", true},    {"ашку", "ru", true}, {"bye.", "en", true},
        {"bye", "en", false},   {"hello", "en", false},  {"", "ru", false},    {"мы,", "ru", false},
    };
    for (const auto& [word, language, expected] : cases) {
        EXPECT_EQ(isKnownWord(word, language), expected) << word << " " << language;
    }
}

TEST(LexiconsTest, IsCommonWordOnlyForRussianAndEnglish) {
    EXPECT_TRUE(isCommonWord("база", "ru"));
    EXPECT_TRUE(isCommonWord("zoom", "en_US"));
    EXPECT_FALSE(isCommonWord("я", "ru")) << "a short word, not a common one";
    // "uk" has short words but no common ones, and "e" must not pass as a prefix of "en".
    for (const char* language : {"de", "uk", "fr", "", "e"}) {
        for (const char* word : {"база", "zoom", "year", "а"}) {
            EXPECT_FALSE(isCommonWord(word, language)) << word << " " << language;
        }
    }
}

TEST(LexiconsTest, LookupsCompareCanonically) {
    // всё spelled with е and a combining diaeresis, and in capitals.
    EXPECT_TRUE(isCommonWord("вс\u0435\u0308", "ru"));
    EXPECT_TRUE(isKnownWord("ВСЁ", "ru"));
    // Needs both steps: folding the capital and treating the letter plus U+0308 as the single
    // letter ё.
    EXPECT_TRUE(isKnownWord("ВС\u0415\u0308", "ru"));
}

TEST(LexiconsTest, TopLevelDomains) {
    for (const char* domain : {"com", "ru", "рф", "io", "zip", "ninja", "yoga"}) {
        EXPECT_TRUE(isTopLevelDomain(domain)) << domain;
    }
    EXPECT_FALSE(isTopLevelDomain("COM")) << "the caller lower-cases";
    EXPECT_FALSE(isTopLevelDomain("com."));
    EXPECT_FALSE(isTopLevelDomain("example"));
}

TEST(LexiconsTest, SlipPunctuation) {
    EXPECT_TRUE(isSlipPunctuation("."));
    EXPECT_TRUE(isSlipPunctuation(","));
    EXPECT_FALSE(isSlipPunctuation(";"));
    // The whole string is looked up, so two marks from the set do not make a member.
    EXPECT_FALSE(isSlipPunctuation(".."));
}

TEST(LexiconsTest, FirstUseFromManyThreads) {
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized, so each thread writes its own element
    // without a lock.
    std::vector<int> answers(8);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs.
        threads.emplace_back([&, i] {
            answers[i] = isKnownWord("ящик", "ru") + isKnownWord("zoom", "en") + isAbbreviation("api", "en");
        });
    }
    // Joining first makes every write to answers visible to the checks below; three true results
    // add up to 3.
    for (auto& thread : threads) thread.join();
    for (const int answer : answers) EXPECT_EQ(answer, 3);
}

}  // namespace
}  // namespace tessora
