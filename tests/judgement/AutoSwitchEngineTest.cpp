/*
 * Checks when a word typed in one layout is rewritten in another, and for which reason it is
 * otherwise left alone. Each test starts with the US layout current, Russian beside it and a spell
 * checker that accepts four words. Tests change the layouts, learned words, tables or clock before
 * asking the engine for its answer. Some also look at the log or at the spell checker's questions,
 * to show how far a decision went.
 */
#include "judgement/AutoSwitchEngine.h"

#include "JudgementFixture.h"
#include "WordTrigramTable.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

using test::wordTrigramTable;

// Moves on by a fixed step every time it is read.
class SteppingClock : public Clock {
public:
    // With the step at zero, time stands still and no decision looks slow. The steps used below
    // are powers of two, so their sums are exact.
    double now() const override { return now_ += step; }
    void sleep(double seconds) override { now_ += seconds; }
    double step = 0;

private:
    mutable double now_ = 0;
};

class AutoSwitchEngineTest : public JudgementFixture {
protected:
    void SetUp() override {
        useLayouts({"us", "ru"});
        // Any other word counts as misspelled until a test accepts it, so a conversion outside
        // this list needs other evidence.
        spelling.accept("en_US", {"hello", "world"});
        spelling.accept("ru_RU", {"привет", "мир"});
    }
    // The id must belong to a layout in use, since the result of the search is dereferenced
    // unchecked.
    void activate(std::string_view id) { sources.makeCurrent(*sources.find(id)); }
    SwitchRejection rejection(std::string_view word) { return engine.judge(word).rejection; }

    SteppingClock clock;
    bool capsLock = false;
    // Declared after the clock and the flag it is given. The flag is read through the lambda at
    // each call, so a test can flip it between two decisions.
    AutoSwitchEngine engine{converter, provider, scorer, learned, clock, [this] { return capsLock; }};
};

struct SwitchCase {
    const char* active;
    const char* word;
    // Empty when the word must stay as typed.
    std::optional<std::string> converted;
};

TEST_F(AutoSwitchEngineTest, ConvertsWordsTypedInTheWrongLayoutOnly) {
    const SwitchCase cases[] =
        {
            {"xkb:us", "ghbdtn", "привет"},         {"xkb:us", "Ghbdtn", "Привет"},
            {"xkb:us", "ghbdtn-vbh", "привет-мир"}, {"xkb:ru", "руддщ", "hello"},
            {"xkb:ru", "руддщ.", "hello."},  // the full stop typed after the word stays one
            {"xkb:us", "hello", std::nullopt},      {"xkb:ru", "привет", std::nullopt},
            {"xkb:ru", "мир", std::nullopt},
        };
    for (const auto& c : cases) {
        activate(c.active);
        const auto decision = engine.decide(c.word);
        EXPECT_EQ(decision ? std::optional(decision->converted) : std::nullopt, c.converted) << c.word;
    }
}

TEST_F(AutoSwitchEngineTest, TheDecisionNamesBothLayouts) {
    EXPECT_EQ(engine.decide("ghbdtn"), (AutoSwitchDecision{"ghbdtn", "привет", layout("xkb:us"), layout("xkb:ru")}));
    activate("xkb:ru");
    const auto decision = engine.decide("руддщ");
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->sourceLayout.id, "xkb:ru");
    EXPECT_EQ(decision->targetLayout.id, "xkb:us");
}

TEST_F(AutoSwitchEngineTest, WordsThatAreNeverRewritten) {
    // Each word is rejected for one particular reason, so a change in the order of the engine's
    // checks can show up here even when the word is still left alone.
    const std::pair<const char*, SwitchRejection> cases[] = {
        {"example.com", SwitchRejection::notCandidate},
        {"abc1", SwitchRejection::notCandidate},
        {"3d", SwitchRejection::notCandidate},
        {"me@home", SwitchRejection::notCandidate},
        {"a/b", SwitchRejection::notCandidate},
        {"vs", SwitchRejection::shortVerdict},     // мы is a known word, but so is vs
        {"VS", SwitchRejection::capitalsVerdict},  // мы is neither learned nor an abbreviation
        {"iPhone", SwitchRejection::innerCapital},
        {"xn", SwitchRejection::shortAndUnknown},  // чт is no known word
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(rejection(word), expected) << word;
    // Holds for the loop above, which has just judged xn.
    EXPECT_FALSE(spelling.wasAsked("чт")) << "a short unknown conversion is not even scored";
}

TEST_F(AutoSwitchEngineTest, AConversionMustBeAWord) {
    activate("xkb:ru");
    EXPECT_EQ(rejection("руддщх"), SwitchRejection::notClean) << "hello[ — a bracket typed as a letter ends no word";
    EXPECT_EQ(rejection("а.б"), SwitchRejection::notClean) << "f/,";
}

TEST_F(AutoSwitchEngineTest, AShortWordBecomesAKnownShortWord) {
    // A rejection falls back to an empty decision, so the comparison fails instead of reading a
    // missing value.
    EXPECT_EQ(engine.decide("ns").value_or(AutoSwitchDecision{}).converted, "ты");
}

TEST_F(AutoSwitchEngineTest, CapitalsBecomeAShortWordOnlyWhenItIsVouchedFor) {
    // The same VS is rejected in the test above, where мы is accepted by neither the learned words
    // nor as an abbreviation.
    ASSERT_TRUE(learned.setState("мы", DictionaryWordState::learned, "ru"));
    EXPECT_EQ(engine.decide("VS").value_or(AutoSwitchDecision{}).converted, "МЫ");
    ASSERT_TRUE(learned.setState("vs", DictionaryWordState::learned, "en"));
    EXPECT_EQ(rejection("VS"), SwitchRejection::capitalsVerdict) << "unless the capitals are a learned word";
}

TEST_F(AutoSwitchEngineTest, AnInnerCapitalNeedsAVouchedConversionUnlessCapsLockIsOn) {
    // Accepted by the spell checker alone, the conversion does not excuse the inner capital; Caps
    // Lock or the learned word does. The words are listed in lower case, while the result keeps
    // the typed capitals: P gives З.
    spelling.accept("ru_RU", {"шзрщту"});
    EXPECT_EQ(rejection("iPhone"), SwitchRejection::innerCapital);
    capsLock = true;
    EXPECT_EQ(engine.decide("iPhone").value_or(AutoSwitchDecision{}).converted, "шЗрщту");
    capsLock = false;
    ASSERT_TRUE(learned.learn("шзрщту", "ru"));
    EXPECT_EQ(engine.decide("iPhone").value_or(AutoSwitchDecision{}).converted, "шЗрщту");
}

TEST_F(AutoSwitchEngineTest, PinnedWordsAreNeitherRewrittenNorProduced) {
    ASSERT_TRUE(learned.setState("ghbdtn", DictionaryWordState::neverTouch, "en"));
    ASSERT_TRUE(learned.setState("мир", DictionaryWordState::neverTouch, "ru"));
    EXPECT_EQ(rejection("ghbdtn"), SwitchRejection::pinnedWord);
    EXPECT_EQ(rejection("vbh"), SwitchRejection::pinnedConversion);
    // Both pins are settled before any spelling is checked, the one on the typed word and the one
    // on its conversion.
    EXPECT_FALSE(spelling.wasAsked("ghbdtn"));
    EXPECT_FALSE(spelling.wasAsked("мир"));
}

TEST_F(AutoSwitchEngineTest, NothingToDecideWithoutAnotherLayout) {
    const auto us = sources.find("xkb:us");
    // Russian goes first, leaving US current but alone; removing US as well then gives the other
    // reason.
    sources.remove(*sources.find("xkb:ru"));
    EXPECT_EQ(rejection("ghbdtn"), SwitchRejection::noOtherLayout);
    EXPECT_TRUE(spelling.checks().empty()) << "nothing is scored";

    sources.remove(*us);
    EXPECT_EQ(rejection("ghbdtn"), SwitchRejection::noCurrentLayout);
    EXPECT_TRUE(log.sink().contains("autoSwitch: no current layout"));
}

TEST_F(AutoSwitchEngineTest, TheTablesMarginIsEvidenceWhenTheSpellCheckerSaysNo) {
    // Only галстук is in the tables, and the spell checker does not accept it, so the tables alone
    // carry the first decision. The last one goes the other way: привет is spelled but not in the
    // tables.
    putTable("ru.ngram.bin", wordTrigramTable("ru", {"галстук"}));
    putTable("ru.rich.ngram.bin", wordTrigramTable("ru", {"галстук"}));
    EXPECT_EQ(engine.decide("ufkcner").value_or(AutoSwitchDecision{}).converted, "галстук");
    EXPECT_EQ(rejection("djlf"), SwitchRejection::noEvidence) << "вода: at the floor and misspelled";
    EXPECT_EQ(engine.decide("ghbdtn").value_or(AutoSwitchDecision{}).converted, "привет") << "spelled";
}

TEST_F(AutoSwitchEngineTest, AConversionScoringExactlyMinusTwoIsNoWord) {
    // Ukrainian has no spell checker here and no table: an implausible conversion scores -2.
    useLayouts({"ua"});
    // Leaves Ukrainian as the only layout to convert to, so the spell checker's Russian words
    // cannot help.
    sources.remove(*sources.find("xkb:ru"));
    EXPECT_EQ(rejection("dul;p"), SwitchRejection::noEvidence) << "вгджз";
    EXPECT_EQ(engine.decide("ghbdtn").value_or(AutoSwitchDecision{}).converted, "привет") << "scores 0.5";
}

TEST_F(AutoSwitchEngineTest, EqualRanksKeepTheFirstListedLayout) {
    // Both layouts give the same conversion in the same language, so only their place in the list
    // can decide. Removing xkb:ru and adding it again puts it behind the copy, and the copy wins.
    ASSERT_TRUE(sources.add({.id = "xkb:ru-copy", .languages = {"ru"}, .xkbLayout = "ru"}));
    EXPECT_EQ(engine.decide("ghbdtn").value_or(AutoSwitchDecision{}).targetLayout.id, "xkb:ru");
    sources.remove(*sources.find("xkb:ru"));
    ASSERT_TRUE(sources.addLayout("ru"));
    EXPECT_EQ(engine.decide("ghbdtn").value_or(AutoSwitchDecision{}).targetLayout.id, "xkb:ru-copy");
}

TEST_F(AutoSwitchEngineTest, ALaterLayoutWinsOnlyWithAHigherRank) {
    // Removed and added again so that Ukrainian is listed ahead of Russian; otherwise Russian
    // would win by its place alone.
    sources.remove(*sources.find("xkb:ru"));
    useLayouts({"ua", "ru"});  // Ukrainian converts ghbdtn to привет too, but has no spell checker
    EXPECT_EQ(engine.decide("ghbdtn").value_or(AutoSwitchDecision{}).targetLayout.id, "xkb:ru");
}

TEST_F(AutoSwitchEngineTest, ASlowDecisionIsReportedAndStillAnswered) {
    clock.step = 1.0 / 32;  // 31.25 ms between readings: 62.5 ms in all
    EXPECT_TRUE(engine.decide("ghbdtn"));
    EXPECT_EQ(log.sink().count("decision stalled: layouts 31 ms, spelling 31 ms"), 1u);

    log.sink().clear();
    // Half the step makes 31.25 ms in all, which is not reported.
    clock.step = 1.0 / 64;
    EXPECT_TRUE(engine.decide("ghbdtn"));
    EXPECT_FALSE(log.sink().contains("decision stalled"));
}

TEST_F(AutoSwitchEngineTest, ADecisionPastItsTimeBudgetIsGivenUp) {
    engine.setTimeBudget(0.01);
    clock.step = 1.0 / 128;  // 7.8 ms between readings: the budget is spent before converting
    EXPECT_EQ(rejection("ghbdtn"), SwitchRejection::outOfTime);
    // At about 1 ms between readings, the same word is decided within the 10 ms budget.
    clock.step = 1.0 / 1024;
    EXPECT_TRUE(engine.decide("ghbdtn"));
}

TEST_F(AutoSwitchEngineTest, DamagedTablesLeaveTheFallbacksDeciding) {
    for (const char* file : {"en.ngram.bin", "en.rich.ngram.bin", "ru.ngram.bin", "ru.rich.ngram.bin"}) {
        // Each file ends after the signature and one more number, so it holds no counts to score
        // with. The spelling of привет still carries the decision.
        putTable(file, test::NGramTableBytes().u32(CharacterNGramTable::signature).u32(26).str());
    }
    EXPECT_EQ(engine.decide("ghbdtn").value_or(AutoSwitchDecision{}).converted, "привет");
    EXPECT_FALSE(engine.decide("hello"));
}

TEST_F(AutoSwitchEngineTest, RecognisedWordsOfTheTypedLanguage) {
    // Learned in this test, while hello is merely accepted by the spell checker: that alone does
    // not make a word recognised. Capitals and a trailing comma do not matter, and text without
    // letters is not recognised.
    ASSERT_TRUE(learned.learn("hellq", "en"));
    const std::pair<const char*, bool> cases[] = {
        {"vs", true}, {"VS,", true}, {"api", true}, {"hellq", true}, {"hello", false}, {"...", false}, {"", false},
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(engine.isRecognised(word, "en"), expected) << word;
}

}  // namespace
}  // namespace tessora
