/*
 * Checks the three stages of HunspellSpellChecker: splitting a text into words, choosing a
 * dictionary for a language code, and finding the first word that dictionary does not accept. The
 * first two are static functions tested on plain strings and lists. The rest runs on real
 * dictionaries, either the installed ones or small pairs of .aff and .dic files that a test writes
 * into a temporary folder. Results are ranges in UTF-8 bytes of the text passed in, whatever
 * encoding the dictionary uses.
 */
#include "judgement/HunspellSpellChecker.h"

#include "support/AtomicFile.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace tessora {
namespace {

namespace fs = std::filesystem;
using Range = SpellChecker::Range;

// What the text's words are, as strings.
std::vector<std::string> words(std::string_view text) {
    // The ranges count bytes, so substr on the UTF-8 text cuts out whole words without any
    // decoding.
    std::vector<std::string> out;
    for (const Range& range : HunspellSpellChecker::words(text)) {
        out.emplace_back(text.substr(range.location, range.length));
    }
    return out;
}

// Hyphens and apostrophes, straight or curly, belong to a word only between two word characters:
// "well-known" is one word, "a--b" is two, and the quotes around "'quoted'" fall away. Digits may
// be part of a word but do not make one, so "12th" counts and "2024" does not. A combining mark
// stays with its letter.
TEST(HunspellSpellCheckerWordsTest, SplitsTheWayASpellCheckerDoes) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"hello", {"hello"}},
        {"hello, world", {"hello", "world"}},
        {"ghbdtn,", {"ghbdtn"}},
        {"well-known", {"well-known"}},
        {"don't", {"don't"}},
        {"don’t stop", {"don’t", "stop"}},
        {"'quoted'", {"quoted"}},
        {"-well-", {"well"}},
        {"a--b", {"a", "b"}},
        {"j[jl", {"j", "jl"}},
        {"e.g.", {"e", "g"}},
        {"2024", {}},
        {"abc1 12th", {"abc1", "12th"}},
        {"  привет,мир!  ", {"привет", "мир"}},
        {"cafe\u0301s", {"cafe\u0301s"}},
        {"", {}},
        {"...", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(words(text), expected) << text;
}

TEST(HunspellSpellCheckerWordsTest, RangesAreUtf8ByteOffsets) {
    // Each Cyrillic letter takes two bytes: "мир" is 0 to 5, the comma 6, the space 7, so "hi"
    // starts at 8.
    EXPECT_EQ(HunspellSpellChecker::words("мир, hi"), (std::vector<Range>{{0, 6}, {8, 2}}));
}

// Case and the choice of "_" or "-" do not matter. A bare code takes the first listed dictionary
// of that language, here en_GB for "en", but a code with a region does not fall back to one
// without: "pt_BR" does not get "pt".
TEST(HunspellSpellCheckerLanguageTest, ResolvesLanguageCodesLikeSpellCheckerLanguage) {
    const std::vector<std::string> available{"en_GB", "en_US", "ru_RU", "de-DE", "pt"};
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"en_US", "en_US"}, {"en", "en_GB"},   {"EN", "en_GB"},     {"en-US", "en_US"}, {"en_us", "en_US"},
        {"ru", "ru_RU"},    {"de", "de-DE"},   {"de_DE", "de-DE"},  {"pt", "pt"},       {"pt_BR", std::nullopt},
        {"e", std::nullopt}, {"", std::nullopt}, {"fr", std::nullopt},
    };
    for (const auto& [language, expected] : cases) {
        EXPECT_EQ(HunspellSpellChecker::resolveLanguage(language, available), expected) << language;
    }
}

// The dictionaries of the hunspell-en-us and hunspell-ru packages (scripts/install-deps).
class SystemDictionariesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees dictionaries loaded by
    // another.
    HunspellSpellChecker checker;
};

TEST_F(SystemDictionariesTest, ListsTheInstalledDictionaries) {
    EXPECT_EQ(checker.dictionaryFolder(), fs::path("/usr/share/hunspell"));
    const auto languages = checker.availableLanguages();
    EXPECT_NE(std::find(languages.begin(), languages.end(), "en_US"), languages.end());
    EXPECT_NE(std::find(languages.begin(), languages.end(), "ru_RU"), languages.end());
    EXPECT_TRUE(std::is_sorted(languages.begin(), languages.end()));
}

// Only the first bad word is reported: "hello, wrold and mroe" gives {7, 5} and nothing about
// "mroe". A word in the wrong script counts as misspelled as a whole, so "привет" in English is
// {0, 12}, six letters of two bytes. A text without words, such as "2024", has nothing to
// misspell.
TEST_F(SystemDictionariesTest, FindsTheFirstMisspelledWord) {
    const std::tuple<const char*, const char*, std::optional<Range>> cases[] = {
        {"hello", "en_US", std::nullopt},
        {"ghbdtn", "en_US", Range{0, 6}},
        {"hello, wrold and mroe", "en_US", Range{7, 5}},
        {"well-known", "en_US", std::nullopt},
        {"don't", "en_US", std::nullopt},
        {"don’t", "en_US", std::nullopt},
        {"hello,", "en_US", std::nullopt},
        {"2024", "en_US", std::nullopt},
        {"", "en_US", std::nullopt},
        {"warm", "en", std::nullopt},
        {"привет", "ru_RU", std::nullopt},
        {"тепло", "ru", std::nullopt},
        {"всё", "ru_RU", std::nullopt},
        {"привет", "en_US", Range{0, 12}},
        {"ghbdtn", "ru_RU", Range{0, 6}},
        {"руддщ", "ru_RU", Range{0, 10}},
        {"мир прввет", "ru_RU", Range{7, 12}},
    };
    for (const auto& [text, language, expected] : cases) {
        EXPECT_EQ(checker.firstMisspelledWord(text, language), expected) << text << " in " << language;
    }
}

// The result is the same as for a correct text, so a caller who needs to tell the two apart has to
// look at availableLanguages.
TEST_F(SystemDictionariesTest, ALanguageWithoutADictionaryChecksNothing) {
    EXPECT_EQ(checker.firstMisspelledWord("ghbdtn", "xx"), std::nullopt);
    EXPECT_EQ(checker.firstMisspelledWord("ghbdtn", ""), std::nullopt);
}

TEST_F(SystemDictionariesTest, TwoThreadsCheckingAtOnce) {
    std::vector<std::thread> threads;
    // Sized before the threads start; each thread then writes only its own element, so the
    // counters need no lock.
    std::vector<int> misspelled(4);
    for (std::size_t i = 0; i < misspelled.size(); ++i) {
        // i is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, i] {
            for (int round = 0; round < 20; ++round) {
                // Neighbouring threads are out of step, so both languages are used on the one
                // checker at the same time, including the first loading. Both texts end in a word
                // of the other script, so each of the 20 rounds adds 1.
                const bool russian = (i + static_cast<std::size_t>(round)) % 2;
                misspelled[i] += checker.firstMisspelledWord(russian ? "привет ghbdtn" : "hello руддщ",
                                                             russian ? "ru_RU" : "en_US")
                                     .has_value();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (const int count : misspelled) EXPECT_EQ(count, 20);
}

// Dictionaries made in a temporary folder.
class OwnDictionariesTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE needs that; a failed write ends this helper, not the
    // calling test.
    void put(const std::string& name, const std::string& contents) {
        ASSERT_TRUE(AtomicFile::write(folder / name, contents));
    }

    test::TemporaryDirectory folder;
};

TEST_F(OwnDictionariesTest, AvailableLanguagesAreTheCompletePairs) {
    put("xx_YY.aff", "SET UTF-8\n");
    put("xx_YY.dic", "1\nword\n");
    put("only_dic.dic", "1\nword\n");
    put("only_aff.aff", "SET UTF-8\n");
    put("aa.aff", "SET UTF-8\n");
    put("aa.dic", "1\nword\n");
    put("notes.txt", "");
    HunspellSpellChecker checker(folder.path());
    EXPECT_EQ(checker.availableLanguages(), (std::vector<std::string>{"aa", "xx_YY"}));
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(HunspellSpellChecker(folder / "missing").availableLanguages().empty());
}

// The folder is read again on each listing, and a failed lookup is not remembered: "xx" finds
// nothing at first and resolves to xx_YY once the pair is there.
TEST_F(OwnDictionariesTest, LanguagesAddedLaterAreSeen) {
    HunspellSpellChecker checker(folder.path());
    EXPECT_TRUE(checker.availableLanguages().empty());
    EXPECT_EQ(checker.firstMisspelledWord("wrod", "xx"), std::nullopt);
    put("xx_YY.aff", "SET UTF-8\n");
    put("xx_YY.dic", "1\nword\n");
    EXPECT_EQ(checker.availableLanguages(), std::vector<std::string>{"xx_YY"});
    EXPECT_EQ(checker.firstMisspelledWord("word wrod", "xx"), (Range{5, 4}));
}

TEST_F(OwnDictionariesTest, EightBitDictionaryGetsItsWordsConverted) {
    put("ru_KO.aff", "SET KOI8-R\n");
    put("ru_KO.dic", "2\n\xD0\xD2\xC9\xD7\xC5\xD4\n\xCD\xC9\xD2\n");  // привет, мир in KOI8-R
    HunspellSpellChecker checker(folder.path());
    EXPECT_EQ(checker.firstMisspelledWord("привет, мир", "ru_KO"), std::nullopt);
    // The range refers to the UTF-8 text, 6 bytes and a space before "пока", not to the converted
    // KOI8-R bytes, where the word would start at 4.
    EXPECT_EQ(checker.firstMisspelledWord("мир пока", "ru"), (Range{7, 8}));
    // A word that cannot be converted is reported as misspelled instead of being skipped: 12 bytes
    // and a space come before it, and it is two characters of three bytes.
    EXPECT_EQ(checker.firstMisspelledWord("привет 漢字", "ru_KO"), (Range{13, 6})) << "KOI8-R cannot hold it";
}

TEST_F(OwnDictionariesTest, DictionaryIsLoadedOnceAndKept) {
    put("xx.aff", "SET UTF-8\n");
    put("xx.dic", "1\nword\n");
    HunspellSpellChecker checker(folder.path());
    EXPECT_EQ(checker.firstMisspelledWord("word", "xx"), std::nullopt);
    put("xx.dic", "1\nother\n");
    EXPECT_EQ(checker.firstMisspelledWord("word", "xx"), std::nullopt) << "the loaded dictionary stays";
    // Without its .dic file the pair is incomplete, so a fresh look at the folder would find no
    // language and return nullopt. Getting {0, 4} shows that the loaded dictionary answered.
    fs::remove(folder / "xx.dic");
    EXPECT_EQ(checker.firstMisspelledWord("wrod", "xx"), (Range{0, 4}))
        << "a language asked before by its exact name needs no look at the folder";
}

}  // namespace
}  // namespace tessora
