/*
 * Checks the steps that turn text into a trigram table: splitting into words, framing letters into
 * windows, estimating probabilities and choosing a floor. The last test runs them together through
 * the trainer. Letters are numbered from 0, and the number after the last letter stands for the
 * word boundary.
 */
#include "tools/NgramTrainer/FloorCalibration.h"
#include "tools/NgramTrainer/NgramTrainer.h"
#include "tools/NgramTrainer/WittenBellEstimator.h"
#include "tools/NgramTrainer/WordSplitter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessora {
namespace {

NgramAlphabet alphabet(const char* language) { return *NgramAlphabet::forLanguage(language); }

TEST(NgramTrainingTest, SplitsTextIntoLowerCaseWordsOfTheAlphabet) {
    struct Case {
        const char* language;
        const char* text;
        std::vector<std::string> words;
    };
    // An apostrophe is kept inside a word but dropped at its edges. Letters outside the alphabet
    // separate words just as spaces do, so naïve becomes na and ve.
    const Case cases[] = {
        {"en", "Don't STOP-me now.", {"don't", "stop", "me", "now"}},
        {"en", "'quoted' words' o’clock", {"quoted", "words", "o’clock"}},
        {"en", "naïve café 42nd", {"na", "ve", "caf", "nd"}},
        {"ru", "Ёлки-палки, 2 раза! Hello мир", {"ёлки", "палки", "раза", "мир"}},
        {"ru", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(WordSplitter(alphabet(c.language)).words(c.text), c.words) << c.text;
}

TEST(NgramTrainingTest, WindowsFrameTheLettersWithOneBoundaryEachSide) {
    const NgramAlphabet en = alphabet("en");
    const std::uint32_t b = en.boundary();
    EXPECT_EQ(en.windowKeys("a"), (std::vector<std::uint32_t>{en.key(b, 0, b)}));
    // Each letter is the middle of one window, so two letters give two keys. Capitals count as
    // their small letters.
    EXPECT_EQ(en.windowKeys("Ab"), (std::vector<std::uint32_t>{en.key(b, 0, 1), en.key(0, 1, b)}));
    // Signs inside a word are skipped, and the letters around them become neighbours.
    EXPECT_EQ(en.windowKeys("a'b-c"), en.windowKeys("abc"));
    EXPECT_TRUE(en.windowKeys("").empty());
    EXPECT_TRUE(en.windowKeys("мир").empty());
    // Russian has 33 letters, so the boundary is 33 and the base 34. Three boundaries give the
    // largest key, 34 cubed less one.
    EXPECT_EQ(alphabet("ru").key(33, 33, 33), 39303u);
}

TEST(NgramTrainingTest, EveryContextSpreadsExactlyAllItsProbability) {
    TrigramCounts counts(alphabet("en"));
    for (const char* word : {"the", "then", "there", "a", "cat", "that"}) counts.addWord(word, 3.0);
    const auto logProbs = WittenBellEstimator::logProbabilities(counts);
    const NgramAlphabet& en = counts.alphabet();

    // The first two contexts occur in the words above, a word starting with t and the pair th. The
    // last two, zz and a word starting with x, do not, and their probabilities must still add up
    // to one.
    for (const auto& [a, b] : {std::pair{en.boundary(), 19u}, {19u, 7u}, {25u, 25u}, {en.boundary(), 23u}}) {
        double total = 0.0;
        for (std::uint32_t c = 0; c < en.base(); ++c) total += std::exp(logProbs.at(en.key(a, b, c)));
        EXPECT_NEAR(total, 1.0, 1e-9) << a << ", " << b;
    }
    EXPECT_GT(logProbs.at(en.key(19, 7, 4)), logProbs.at(en.key(19, 7, 23)));
    // The boundary can stand first or last but never in the middle, hence 27 by 26 by 27.
    EXPECT_EQ(logProbs.size(), std::size_t{27 * 26 * 27});
}

TEST(NgramTrainingTest, TheFloorLiesTheDepthBelowTheMeanThatTheShareOfWordsReaches) {
    const NgramAlphabet en = alphabet("en");
    const std::uint32_t b = en.boundary();
    // "abc" averages -2, "ddd" averages -10; words shorter than three letters do not count.
    const std::map<std::uint32_t, double> logProbs{
        {en.key(b, 0, 1), -1.0}, {en.key(0, 1, 2), -2.0}, {en.key(1, 2, b), -3.0},
        {en.key(b, 3, 3), -10.0}, {en.key(3, 3, 3), -10.0}, {en.key(3, 3, b), -10.0},
        {en.key(5, 5, 5), -5.5}, {en.key(6, 6, 6), -6.0},
    };
    struct Case {
        double share;
        double floor;
    };
    // The word abc holds 99 of the 100 counted occurrences, so shares of 0.5 and 0.99 are reached
    // at its mean of -2, and the depth of 4 puts the floor at -6. A share of 0.995 needs ddd as
    // well, which gives -10 less 4.
    for (const auto& c : {Case{0.99, -6.0}, Case{0.995, -14.0}, Case{0.5, -6.0}}) {
        const std::unordered_map<std::string, double> words{{"abc", 99.0}, {"ddd", 1.0}, {"ab", 1000.0}};
        const FloorCalibration calibration(c.share, 4.0);
        const auto table = calibration.table(en, logProbs, words);
        EXPECT_EQ(table.floorLogProb, c.floor) << c.share;
        for (const auto& [key, logProb] : logProbs) {
            // The comparison is strict: at a floor of -6 the entry at exactly -6.0 is left out and
            // the one at -5.5 stays.
            EXPECT_EQ(table.logProbByKey.contains(key), logProb > c.floor) << key << " at share " << c.share;
        }
    }
}

TEST(NgramTrainingTest, ATrainedTablePrefersTheWordsOfItsLanguage) {
    NgramTrainer trainer(alphabet("en"), FloorCalibration(0.99, 4.0));
    trainer.addText("The cat sat on the mat. Then the other cat sat there, and that was that.");
    // The list has the form of a Hunspell dictionary, a count and then words with optional flags
    // after a slash. The word matter occurs here and not in the text.
    trainer.addWordList("2\nmatter/SM\nthat's\n");
    const TrigramTable table = trainer.table();

    EXPECT_GT(table.margin("that"), table.margin("rfn"));
    EXPECT_GT(table.margin("matter"), table.margin("qzxv"));
    EXPECT_GT(table.margin("the"), 3.0);
    EXPECT_EQ(table.alphabet.language(), "en");
}

}  // namespace
}  // namespace tessora
