#include "judgement/AutoSwitchEngine.h"
#include "judgement/CharacterNGramModel.h"
#include "judgement/HunspellSpellChecker.h"
#include "judgement/LearnedDictionary.h"
#include "judgement/WordLanguageScorer.h"
#include "support/AtomicFile.h"
#include "support/SystemClock.h"
#include "tests/layouts/SimLayoutsFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include "WordTrigramTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>

namespace tessora {
namespace {

namespace fs = std::filesystem;

// The engine as the application builds it, with Hunspell's system dictionaries and either
// the shipped tables of resources/ or, where they are not built yet, small tables made of
// a few words.
class AutoSwitchRealDataTest : public SimLayoutsFixture, public ::testing::WithParamInterface<bool> {
protected:
    static fs::path tableFolder(bool shipped, const test::TemporaryDirectory& scratch) {
        if (shipped) return TESSORA_SOURCE_RESOURCES;
        for (const char* language : {"en", "ru"}) {
            const auto words = std::string(language) == "en"
                                   ? test::wordTrigramTable("en", {"hello", "the", "test", "world"})
                                   : test::wordTrigramTable("ru", {"привет", "тест", "как", "мир"});
            EXPECT_TRUE(AtomicFile::write(scratch / (std::string(language) + ".ngram.bin"), words));
        }
        return scratch.path();
    }

    void SetUp() override {
        if (GetParam() && !fs::exists(fs::path(TESSORA_SOURCE_RESOURCES) / "ru.rich.ngram.bin")) {
            GTEST_SKIP() << "the tables are not built";
        }
        useLayouts({"us", "ru"});
    }

    // Layout active, word typed, what it becomes (none: left as typed).
    using Decision = std::tuple<const char*, const char*, std::optional<std::string>>;
    void expectDecisions(std::span<const Decision> cases) {
        for (const auto& [active, word, expected] : cases) {
            sources.makeCurrent(*sources.find(active));
            const auto decision = engine.decide(word);
            EXPECT_EQ(decision ? std::optional(decision->converted) : std::nullopt, expected) << word;
        }
    }

    test::TemporaryDirectory scratch;
    HunspellSpellChecker spellChecker;
    CharacterNGramModel model{tableFolder(GetParam(), scratch), std::nullopt};
    LearnedDictionary learned{LearnedDictionary::Collaborators{}};
    WordLanguageScorer scorer{spellChecker, model, learned};
    SystemClock clock;
    AutoSwitchEngine engine{converter, provider, scorer, learned, clock};
};

TEST_P(AutoSwitchRealDataTest, DecidesLikeTheApplication) {
    const Decision cases[] = {
        {"xkb:us", "ghbdtn", "привет"},
        {"xkb:us", "Ghbdtn", "Привет"},
        {"xkb:us", "ntcn", "тест"},
        {"xkb:us", "rfr", "как"},
        {"xkb:us", "ns", "ты"},
        {"xkb:us", "hello", std::nullopt},
        {"xkb:us", "vs", std::nullopt},
        {"xkb:us", "VS", std::nullopt},
        {"xkb:us", "xn", std::nullopt},
        {"xkb:us", "iPhone", std::nullopt},
        {"xkb:us", "example.com", std::nullopt},
        {"xkb:us", "abc1", std::nullopt},
        {"xkb:ru", "руддщ", "hello"},
        {"xkb:ru", "еру", "the"},
        {"xkb:ru", "привет", std::nullopt},
        {"xkb:ru", "тест", std::nullopt},
    };
    expectDecisions(cases);
}

// A quote or bracket key types a letter on the other layout: a word of its own layout
// behind one stays, and a conversion that starts with such a key and is a word goes.
TEST_P(AutoSwitchRealDataTest, OpeningPunctuationIsNoEvidence) {
    const Decision cases[] = {
        {"xkb:us", "\"The", std::nullopt},
        {"xkb:us", "(hello", std::nullopt},
        {"xkb:us", "\"hello\".", std::nullopt},
        {"xkb:us", "[not", std::nullopt},
        {"xkb:us", "'nj", "это"},
        {"xkb:us", "\"nj", "Это"},
        {"xkb:us", "\"Nj", "Это"},  // Shift held from the quote into the next key
        {"xkb:us", "[jhjij", "хорошо"},
        {"xkb:us", "[kt,", "хлеб"},
        {"xkb:ru", "«привет", std::nullopt},
    };
    expectDecisions(cases);
}

// Keys that are letters on the Russian layout type punctuation on the US one: a word typed
// on the wrong layout and ended by one of them comes back with that punctuation, and
// Russian words that end in those letters stay.
TEST_P(AutoSwitchRealDataTest, PunctuationKeysAtTheEndAreReadInTheTargetLayout) {
    if (!GetParam()) GTEST_SKIP() << "needs the shipped tables";
    const Decision cases[] = {
        {"xkb:ru", "руддщб", "hello,"}, {"xkb:ru", "щлю", "ok."},   {"xkb:ru", "цщкдвж", "world;"},
        {"xkb:ru", "знаю", std::nullopt}, {"xkb:ru", "люблю", std::nullopt}, {"xkb:ru", "делаю", std::nullopt},
        {"xkb:ru", "свою", std::nullopt}, {"xkb:ru", "уж", std::nullopt},
        {"xkb:ru", "имеющуюся", std::nullopt},  // not the domain bvt.oe.cz
    };
    expectDecisions(cases);
}

// Command, package and identifier names are no words of either layout: their conversions
// are no words either, and the tables alone must not move them. Words of the other layout
// behind a quote key, names the dictionary has with a capital, and words whose last key is
// a letter there still move.
TEST_P(AutoSwitchRealDataTest, UnknownWordsNeedStrongEvidence) {
    if (!GetParam()) GTEST_SKIP() << "needs the shipped tables";
    const Decision cases[] = {
        {"xkb:us", "dpkg", std::nullopt},   {"xkb:us", "cdbs", std::nullopt},  {"xkb:us", "SCRBL", std::nullopt},
        {"xkb:us", "msgfmt", std::nullopt}, {"xkb:us", "vsscanf", std::nullopt}, {"xkb:us", "lscpu", std::nullopt},
        {"xkb:ru", "ЭЦу", "\"We"},          {"xkb:ru", "Ькыю", "Mrs."},        {"xkb:ru", "Увшер", "Edith"},
        {"xkb:us", "Dc`", "Всё"},            {"xkb:us", "To`", "Ещё"},          {"xkb:us", "Scott", std::nullopt},
    };
    expectDecisions(cases);
}

// What was typed right stays: a word the speller knows against a conversion only spelled
// too, code whose shifted marks convert into capitals inside a word, and words between
// slashes of which one is typed right. Slashes after a word are its full stop on the other
// layout, and capitals typed convert whole.
TEST_P(AutoSwitchRealDataTest, WordsAndCodeTypedRightStay) {
    if (!GetParam()) GTEST_SKIP() << "needs the shipped tables";
    const Decision cases[] = {
        {"xkb:us", "keg", std::nullopt},     {"xkb:us", "https:", std::nullopt},
        {"xkb:us", "http:", std::nullopt},   {"xkb:us", "std::vector<int>", std::nullopt},
        {"xkb:us", "Note:", std::nullopt},   {"xkb:us", "ghbdtn/", "привет."},
        {"xkb:us", "ntrcn//", "текст.."},    {"xkb:us", "VJ:TN", "МОЖЕТ"},
        {"xkb:us", "https://github.com/user/repo", std::nullopt},
        {"xkb:us", "Ghbdtn/Rfr", "Привет.Как"},  {"xkb:us", "ghbdtn/and", std::nullopt},
        {"xkb:us", "and/or", std::nullopt},      {"xkb:us", "b/c", std::nullopt},
    };
    expectDecisions(cases);
}

INSTANTIATE_TEST_SUITE_P(Tables, AutoSwitchRealDataTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Shipped" : "Small"; });

// The Ukrainian layout differs from the Russian one in a few keys (і, є, ї, ґ, the
// apostrophe): a word goes to the layout whose language reads it, and a Russian word is no
// Ukrainian one.
class AutoSwitchUkrainianTest : public AutoSwitchRealDataTest {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(TESSORA_SOURCE_RESOURCES) / "uk.rich.ngram.bin")) {
            GTEST_SKIP() << "the tables are not built";
        }
        useLayouts({"us", "ua"});
    }
};

TEST_P(AutoSwitchUkrainianTest, WordsGoToTheLanguageThatReadsThem) {
    const Decision ukrainian[] = {
        {"xkb:us", "ghbdsn", "привіт"}, {"xkb:us", "rthe'", "керує"},  {"xkb:us", "g`znm", "п'ять"},
        {"xkb:us", "ghbdtn", std::nullopt}, {"xkb:ua", "вщтєе", "don't"},  {"xkb:ua", "привіт", std::nullopt},
        {"xkb:ua", "керує", std::nullopt},  {"xkb:us", "hello", std::nullopt},
    };
    expectDecisions(ukrainian);

    useLayouts({"ru"});
    const Decision both[] = {
        {"xkb:us", "ghbdsn", "привіт"},
        {"xkb:us", "ghbdtn", "привет"},
        {"xkb:ru", "руддщ", "hello"},
        {"xkb:ua", "руддщ", "hello"},
    };
    expectDecisions(both);
}

INSTANTIATE_TEST_SUITE_P(Tables, AutoSwitchUkrainianTest, ::testing::Values(true),
                         [](const auto&) { return "Shipped"; });

}  // namespace
}  // namespace tessora
