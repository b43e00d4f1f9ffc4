#include "tools/NgramMeasure/KeyboardTransliteration.h"
#include "tools/NgramMeasure/LayoutSwapMeasurement.h"
#include "tools/NgramMeasure/SwitchRule.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

TEST(NgramMeasureTest, ReadsTheSameKeysInTheOtherLayout) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"en", "ghbdtn", "привет"},
        {"en", "don't", "вщтэе"},
        {"en", "x1-y", "ч1-н"},
        {"ru", "привет", "ghbdtn"},
        {"ru", "хорошо", "[jhjij"},
        {"ru", "ёжик, объём", "`;br, j,]`v"},
    };
    for (const auto& [language, word, other] : cases) {
        EXPECT_EQ(KeyboardTransliteration::toOtherLayout(word, language), other) << word;
    }
}

TEST(NgramMeasureTest, ReadingsWeighOccurrencesAndMarkWhatTheEngineWouldRefuse) {
    auto flat = [](const char* language, float value) {
        const auto alphabet = *NgramAlphabet::forLanguage(language);
        TrigramTable table{alphabet, -10.0f, {}};
        for (std::uint32_t key = 0; key < alphabet.keyCount(); ++key) table.logProbByKey.emplace(key, value);
        return LanguageTables{table, table};
    };
    const LanguageTables russian = flat("ru", -4.0f);
    const LanguageTables english = flat("en", -7.0f);
    const auto readings = LayoutSwapMeasurement(russian, english, "ru").readings({"хорошо", "мир", "мир"});

    ASSERT_EQ(readings.size(), 2u);
    const WordReading& mir = readings[0];
    EXPECT_EQ(mir.occurrences, 2.0);
    EXPECT_EQ(mir.letters, 3u);
    EXPECT_DOUBLE_EQ(mir.rightRich, 6.0);
    EXPECT_DOUBLE_EQ(mir.wrongOrdinary, 3.0);
    EXPECT_TRUE(mir.wrongIsClean);
    EXPECT_FALSE(mir.wrongHasMisplacedSymbol);
    const WordReading& good = readings[1];
    EXPECT_EQ(good.letters, 6u);
    EXPECT_FALSE(good.wrongIsClean);
    EXPECT_TRUE(good.wrongHasMisplacedSymbol);
}

TEST(NgramMeasureTest, TheSwitchVerdictFollowsTheScoreThresholds) {
    struct Case {
        WordReading reading;
        bool backMisspelled;
        bool backSpelled;
        bool rewrittenMisspelled;
        bool rewrittenSpelled;
    };
    auto reading = [](double right, double wrong, double wrongOrdinary, bool clean = true, bool misplaced = false) {
        return WordReading{1.0, 5, right, right, wrong, wrongOrdinary, clean, misplaced};
    };
    const Case cases[] = {
        // A clear word against garbage: brought back either way, never rewritten.
        {reading(5.0, 1.0, 1.0), true, true, false, false},
        // Garbage above the word by a whole point of score: rewritten when the word is unknown.
        {reading(2.0, 3.0, 3.0), false, true, true, false},
        // The same, but the other reading has nothing above the ordinary floor.
        {reading(2.0, 3.0, 0.0), false, true, false, false},
        // The other reading is not clean letters: never offered.
        {reading(2.0, 3.0, 3.0, false), false, true, false, false},
        // A keyboard symbol inside the typed garbage makes any plausible word win.
        {reading(1.0, 3.0, 3.0, false, true), true, true, false, false},
        // A word at its floor and unknown to the speller has neither evidence nor a score above -2.0.
        {reading(0.0, 0.0, 0.0, false, true), false, true, false, false},
    };
    for (const auto& c : cases) {
        const auto& r = c.reading;
        SCOPED_TRACE(testing::Message() << r.rightRich << " against " << r.wrongRich);
        EXPECT_EQ(SwitchRule::bringsBack(r, false), c.backMisspelled);
        EXPECT_EQ(SwitchRule::bringsBack(r, true), c.backSpelled);
        EXPECT_EQ(SwitchRule::rewrites(r, false), c.rewrittenMisspelled);
        EXPECT_EQ(SwitchRule::rewrites(r, true), c.rewrittenSpelled);
    }
}

}  // namespace
}  // namespace tessora
