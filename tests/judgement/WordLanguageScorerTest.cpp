/*
 * Pins how a word's score for a language is composed. Letters that rule the word out, or leave
 * nothing to judge, settle the score at once; otherwise an n-gram grade, or pronounceability where
 * no usable table exists, is combined with a spelling adjustment. Fixture tests put table files,
 * accepted words and learned words in place before their first call to the scorer, then read the
 * result through score, explain, ngramMargin or isSpelledAcceptably.
 */
#include "JudgementFixture.h"
#include "WordTrigramTable.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

using test::wordTrigramTable;
using Script = WordLanguageScorer::Script;

struct ScoreCase {
    const char* word;
    const char* language;
    double expected;
};

class WordLanguageScorerTest : public JudgementFixture {
protected:
    void expectScores(std::initializer_list<ScoreCase> cases) {
        for (const auto& c : cases) EXPECT_DOUBLE_EQ(scorer.score(c.word, c.language), c.expected) << c.word;
    }
};

TEST_F(WordLanguageScorerTest, WordsThatCannotBelongToTheLanguageGetAWholeScore) {
    // Three fixed results: -5 for a letter outside the language's alphabet, -3 for a symbol before
    // the last letter, 0 when there are no letters or the language has neither script. No other
    // component is added to them.
    expectScores({
        {"ghbdtn", "ru", -5},  // Latin letters against the Cyrillic alphabet
        {"привет", "en", -5},
        {"straße", "de", -5},  // every Latin-script language has the English alphabet
        {"café", "fr", -5},
        {"привіт", "ru", -5},  // a language with a table has its own alphabet
        {"съезд", "uk", -5},
        {"2024", "en", 0},  // no letters
        {"2024", "ru", 0},
        {"...", "en", 0},
        {"hello", "ja", 0},  // neither script
        {"hello", "", 0},
        {"j[jl", "en", -3},  // a keyboard symbol before the last letter
        {"[hello", "en", -3},
        {"he\"llo", "en", -3},
        {"hel±lo", "en", -3},
    });
    EXPECT_TRUE(spelling.checks().empty()) << "none of them reaches the spell checker";
}

// A word that passes gets 0.5 and one that fails -2.0. Five consonants in a row fail and four do
// not: "вздрогнуть" opens with four, "бвгджа" with five. Words under three letters are not judged,
// so "zq" passes without a vowel. "съезд" is graded here for "be", whereas for "uk" its hard sign
// is a foreign letter and gives -5.
TEST_F(WordLanguageScorerTest, WithoutTablesPronounceabilityGrades) {
    // "de" and "uk" have no spell checker language here, so the score is that component alone.
    expectScores({
        {"zq", "de", 0.5},  // under three letters
        {"hello", "de", 0.5},
        {"bcd", "de", -2.0},      // no vowel
        {"angstrm", "de", -2.0},  // five consonants in a row
        {"strengths", "de", -2.0},
        {"rhythm", "de", 0.5},  // y is a vowel
        {"съезд", "be", 0.5},   // the hard sign breaks the run
        {"вздрогнуть", "be", 0.5},
        {"бвгджа", "be", -2.0},
        {"ьяма", "be", -2.0},  // a leading soft sign
        {"jjl[", "de", -2.0},  // a trailing symbol is no penalty, but no vowel is
        {"jol[", "de", 0.5},
    });
}

// With no table the base is 0.5, so acceptance gives 0.5 + 3 = 3.5 and rejection 0.5 - 1.5 = -1.0.
// A language without a spell checker gets neither, which leaves "hellq" at 0.5 in "de".
TEST_F(WordLanguageScorerTest, AcceptanceAddsThreeAndRejectionCostsOneAndAHalf) {
    spelling.accept("en_US", {"hello", "well"});
    ASSERT_TRUE(learned.learn("hellq", "en"));
    expectScores({
        {"Hello", "en", 3.5},  // checked lower-cased
        {"hellp", "en", -1.0},
        {"hellq", "en", 3.5},  // learned words count as spelled
        {"API", "en", 3.5},    // so do abbreviations
        {"hellq", "de", 0.5},  // learned in another language only
    });
    EXPECT_EQ(spelling.checks().front(), std::make_pair(std::string("hello"), std::string("en_US")));
    EXPECT_FALSE(spelling.wasAsked("hellq")) << "learned words need no spell check";
}

// "well" scores 3.5 and "known" -1.0, so the mean is 1.25. Empty parts from doubled or trailing
// hyphens are dropped and do not enter the divisor.
TEST_F(WordLanguageScorerTest, HyphenatedWordsScoreTheMeanOfTheirParts) {
    spelling.accept("en_US", {"well"});
    expectScores({
        {"well-known", "en", (3.5 + -1.0) / 2},
        {"well--known-", "en", (3.5 + -1.0) / 2},
        {"-well", "en", 3.5},  // one part: scored whole, and "-well" is what the checker sees
    });
    EXPECT_TRUE(spelling.wasAsked("-well"));
    EXPECT_FALSE(spelling.wasAsked("well-known")) << "each part is checked on its own";
}

TEST_F(WordLanguageScorerTest, TheRichTableGradesAndTheOrdinaryOneGivesTheMargin) {
    putTable("en.rich.ngram.bin", wordTrigramTable("en", {"hello"}, -6.0f, -1.0f));
    // The two tables differ on purpose: "hello" lies 5 above the floor in the rich one and 4 in
    // this one, so each result shows which table it came from. The score uses 1.5 * 5 - 1.5 + 3 =
    // 9, the margin is 4.
    putTable("en.ngram.bin", wordTrigramTable("en", {"hello"}, -6.0f, -2.0f));
    spelling.accept("en_US", {"hello"});
    expectScores({
        {"hello", "en", 1.5 * 5 - 1.5 + 3}, {"xyzzy", "en", -1.5 - 1.5},  // no better than the floor
    });
    EXPECT_DOUBLE_EQ(scorer.ngramMargin("HELLO", "en", 3).value_or(-1), 4.0);
    // The fallback of -1 keeps a missing margin from passing as a real margin of zero.
    EXPECT_DOUBLE_EQ(scorer.ngramMargin("xyzzy", "en", 3).value_or(-1), 0.0);
    EXPECT_EQ(scorer.ngramMargin("he", "en", 3), std::nullopt) << "too few letters";
    // The last argument is the least number of letters: two are enough here, while "he" above
    // falls short of three.
    EXPECT_DOUBLE_EQ(scorer.ngramMargin("zq", "en", 2).value_or(-1), 0.0);
}

TEST_F(WordLanguageScorerTest, ARichTableAloneGivesNoMargin) {
    putTable("ru.rich.ngram.bin", wordTrigramTable("ru", {"привет"}));
    // The rich table grades the word at 1.5 * 5 - 1.5 = 6, and rejection by the spell checker
    // takes off 1.5, giving 4.5.
    EXPECT_DOUBLE_EQ(scorer.score("привет", "ru"), 1.5 * 5 - 1.5 - 1.5);
    EXPECT_EQ(scorer.ngramMargin("привет", "ru", 3), std::nullopt);
}

TEST_F(WordLanguageScorerTest, DamagedTablesFallBackToPronounceability) {
    putTable("en.rich.ngram.bin", "1GNF");
    // Well formed, but its alphabet size of 27 disagrees with the 26 letters of "en". The other
    // two files are four bytes long and 4096 bytes of 0xFF.
    putTable("en.ngram.bin", test::NGramTableBytes::table(27, -6.0f, {}));
    putTable("ru.ngram.bin", std::string(1 << 12, '\xFF'));
    spelling.accept("en_US", {"hello"});
    EXPECT_DOUBLE_EQ(scorer.score("hello", "en"), 3.5);
    EXPECT_DOUBLE_EQ(scorer.score("бвгджа", "ru"), -2.0 - 1.5);
    EXPECT_EQ(scorer.ngramMargin("hello", "en", 3), std::nullopt);
    EXPECT_EQ(scorer.ngramMargin("привет", "ru", 3), std::nullopt);
}

TEST_F(WordLanguageScorerTest, ADecomposedLetterIsTheAlphabetsLetter) {
    spelling.accept("ru_RU", {"ёлка"});
    // 3.5 shows that the decomposed letter passed the alphabet check and also matched the accepted
    // spelling.
    EXPECT_DOUBLE_EQ(scorer.score("е\u0308лка", "ru"), 3.5);
}

TEST_F(WordLanguageScorerTest, SpellingAloneForConvertedWords) {
    spelling.accept("en_US", {"hello"});
    ASSERT_TRUE(learned.learn("hellq", "en"));
    // Learned words and abbreviations count as well. Having no spell checker language means false
    // here, whereas in score it is neutral.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"hello", "en", true}, {"HELLO", "en-US", true}, {"hellq", "en", true},
        {"api", "en", true},   {"hellp", "en", false},   {"hello", "de", false},  // no spell checker language
    };
    for (const auto& [word, language, expected] : cases) {
        EXPECT_EQ(scorer.isSpelledAcceptably(word, language), expected) << word << " " << language;
    }
}

TEST(WordLanguageScorerLanguagesTest, ScriptOfALanguage) {
    const std::pair<const char*, Script> cases[] = {
        {"en", Script::latin},    {"de-DE", Script::latin},    {"TR", Script::latin},   {"ru", Script::cyrillic},
        {"sr", Script::cyrillic}, {"kk_KZ", Script::cyrillic}, {"ja", Script::neither}, {"", Script::neither},
    };
    for (const auto& [language, expected] : cases)
        EXPECT_EQ(WordLanguageScorer::scriptOf(language), expected) << language;
}

TEST(WordLanguageScorerLanguagesTest, SpellCheckerLanguageIsTheFirstListedMatch) {
    test::FakeSpellChecker checker({"en-GB", "en_US", "ru_RU", "english", "DE_de"});
    CharacterNGramModel model{"/nonexistent", std::nullopt};
    LearnedDictionary learned{LearnedDictionary::Collaborators{}};
    const WordLanguageScorer scorer(checker, model, learned);
    // An exact tag wins, ignoring case and separator: "en-US" finds "en_US" although "en-GB" is
    // listed earlier. A bare language takes the first entry with that primary part, and "eng" does
    // not match "english". The result keeps the checker's own spelling, as in "DE_de".
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"en", "en-GB"}, {"EN_us", "en_US"},  {"en-US", "en_US"},    {"en_GB", "en-GB"},   {"ru", "ru_RU"},
        {"de", "DE_de"}, {"e", std::nullopt}, {"eng", std::nullopt}, {"fr", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [language, expected] : cases)
        EXPECT_EQ(scorer.spellCheckerLanguage(language), expected) << language;
}

TEST_F(WordLanguageScorerTest, ExplainsTheScore) {
    putTable("en.rich.ngram.bin", wordTrigramTable("en", {"hello"}));
    spelling.accept("en_US", {"hello"});

    const ScoreParts hello = scorer.explain("Hello", "en");
    EXPECT_EQ(hello.word, "hello");
    EXPECT_EQ(hello.alphabet, ScoreParts::Alphabet::fits);
    // This margin comes from the rich table, the one that grades; scorer.ngramMargin reads the
    // ordinary table instead.
    EXPECT_DOUBLE_EQ(hello.ngramMargin.value_or(-1), 5.0);
    EXPECT_DOUBLE_EQ(hello.ngram, 6.0);
    EXPECT_EQ(hello.spelling, ScoreParts::Spelling::accepted);
    EXPECT_EQ(hello.spellCheckerLanguage, "en_US");
    EXPECT_DOUBLE_EQ(hello.acceptance, 3.0);
    EXPECT_DOUBLE_EQ(hello.score, scorer.score("Hello", "en"));

    const ScoreParts hyphenated = scorer.explain("hello-xyzzy", "en");
    ASSERT_EQ(hyphenated.parts.size(), 2u);
    EXPECT_EQ(hyphenated.parts[1].word, "xyzzy");
    EXPECT_EQ(hyphenated.parts[1].spelling, ScoreParts::Spelling::rejected);
    // "hello" has 6 + 3 = 9 and "xyzzy" -1.5 - 1.5 = -3, so the mean is 3.
    EXPECT_DOUBLE_EQ(hyphenated.score, (hyphenated.parts[0].score + hyphenated.parts[1].score) / 2);

    EXPECT_EQ(scorer.explain("ghbdtn", "ru").alphabet, ScoreParts::Alphabet::foreignLetter);
}

}  // namespace
}  // namespace tessora
