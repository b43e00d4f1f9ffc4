#include "judgement/HyphenatedConverter.h"

#include "JudgementFixture.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

// Without tables the scorer leans on pronounceability and the spell checker: the words
// accepted below score 3.5, the typed gibberish -3.5.
class ConvertHyphenatedTest : public JudgementFixture {
protected:
    void SetUp() override {
        spelling.accept("en_US", {"hello", "world"});
        spelling.accept("ru_RU", {"привет", "мир"});
    }
};

struct HyphenatedCase {
    const char* text;
    std::optional<std::string> converted;
    std::string target;
};

TEST_F(ConvertHyphenatedTest, ConvertsThePartsTheScorerPrefersConverted) {
    useLayouts({"us", "ru"});
    const HyphenatedCase cases[] = {
        {"ghbdtn-vbh", "привет-мир", "xkb:ru"},
        {"ghbdtn-hello", "привет-hello", "xkb:us"},  // the target follows the last part with letters
        {"hello-ghbdtn", "hello-привет", "xkb:ru"},
        {"ghbdtn--vbh", "привет--мир", "xkb:ru"},      // empty parts stay
        {"ghbdtn-2024", "привет-2024", "xkb:ru"},      // parts without letters do not move the target
        {"ghbdtn-руддщ.", "привет-hello.", "xkb:us"},  // each part from its own script
        {"hello-world", std::nullopt, ""},
        {"ghbdtn", std::nullopt, ""},   // no hyphen
        {"-ghbdtn", std::nullopt, ""},  // one part
        {"ghbdtn-", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto result = HyphenatedConverter(converter, scorer).convert(c.text);
        EXPECT_EQ(result ? std::optional(result->text) : std::nullopt, c.converted) << c.text;
        EXPECT_EQ(result ? result->targetLayout.id : "", c.target) << c.text;
    }
}

TEST_F(ConvertHyphenatedTest, NeedsALatinAndACyrillicLayout) {
    useLayouts({"us", "de"});
    EXPECT_EQ(HyphenatedConverter(converter, scorer).convert("ghbdtn-vbh"), std::nullopt);
}

}  // namespace
}  // namespace tessora
