#include "judgement/PunctuationSlipRule.h"

#include "tests/layouts/SimLayoutsFixture.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

class PunctuationSlipRuleTest : public SimLayoutsFixture {
protected:
    void expectFixes(std::initializer_list<std::pair<const char*, std::optional<std::string>>> cases) {
        for (const auto& [word, expected] : cases) EXPECT_EQ(rule.fix(word), expected) << word;
    }

    PunctuationSlipRule rule{converter, provider};
};

TEST_F(PunctuationSlipRuleTest, RussianLayoutActive) {
    useLayouts({"ru", "us"});
    expectFixes({
        {"3ю", "3."},
        {"12б", "12,"},
        {"2024ю", "2024."},
        {"\u0663ю", "\u0663."},    // any digit, not only ASCII ones
        {"12345ю", std::nullopt},  // six characters
        {"ю", std::nullopt},
        {"3.5ю", std::nullopt},  // a full stop in the head
        {"3.", std::nullopt},    // nothing to fix
        {"3,", std::nullopt},
        {"3?", std::nullopt},  // other punctuation stays
        {"3ж", std::nullopt},  // its key gives a semicolon
        {"33", std::nullopt},
        {"", std::nullopt},
    });
}

TEST_F(PunctuationSlipRuleTest, UsLayoutActive) {
    useLayouts({"us", "ru"});
    expectFixes({
        {"1/", "1."},          // the solidus key is the Russian full stop
        {"1?", std::nullopt},  // the Russian comma, but only the solidus may stand for a slip
        {"1a", std::nullopt},
        {"1:", std::nullopt},
    });
}

TEST_F(PunctuationSlipRuleTest, TriesTheOtherLayoutsInOrder) {
    useLayouts({"ru", "ua", "us"});  // the Ukrainian layout has a letter on that key too
    expectFixes({{"3ю", "3."}});
}

TEST_F(PunctuationSlipRuleTest, NothingWithOneLayoutOrNone) {
    expectFixes({{"3ю", std::nullopt}});
    useLayouts({"ru"});
    expectFixes({{"3ю", std::nullopt}, {"12б", std::nullopt}});
}

}  // namespace
}  // namespace tessora
