/*
 * Checks the maps the provider builds by pairing what the same key types on two layouts, and the
 * translation of single keys beneath them. A test first installs simulated layouts with
 * useLayouts, then looks them up by id; aToB runs from the first argument to the second, bToA the
 * way back. The translation counter in sources tells whether a call worked through the keys or was
 * answered from the cache.
 */
#include "SimLayoutsFixture.h"

#include "platform/KeyCodes.h"

#include <linux/input-event-codes.h>

namespace tessora {
namespace {

class CharacterMapsTest : public SimLayoutsFixture {};

TEST_F(CharacterMapsTest, UsToRussianMapsBothCasesOfTheSameKey) {
    useLayouts({"us", "ru"});
    const auto maps = provider.characterMaps(layout("xkb:us"), layout("xkb:ru"));
    EXPECT_EQ(maps->aToB.at("f"), "а");
    EXPECT_EQ(maps->aToB.at("F"), "А");
    EXPECT_EQ(maps->bToA.at("а"), "f");
    EXPECT_EQ(maps->bToA.at("А"), "F");
    EXPECT_EQ(maps->aToB.at(","), "б");
    EXPECT_EQ(maps->aToB.at("`"), "ё");
    EXPECT_EQ(maps->aToB.at(" "), " ") << "keys typing the same character map to themselves";
    EXPECT_EQ(maps->aToB.at("1"), "1");
}

TEST_F(CharacterMapsTest, MainKeysWinOverTheExtraIsoKey) {
    // XKB gives the ISO key < and > on the US layout; Shift+comma must still mean Б.
    useLayouts({"us", "ru"});
    // Two keys type < on the US layout, so the map has to choose one; the comma key has to win, as
    // its shifted partner is Б.
    const auto maps = provider.characterMaps(layout("xkb:us"), layout("xkb:ru"));
    EXPECT_EQ(maps->aToB.at("<"), "Б");
    EXPECT_EQ(maps->aToB.at(">"), "Ю");
}

TEST_F(CharacterMapsTest, IdenticalLayoutsGiveIdentityMaps) {
    useLayouts({"us", "ru"});
    const auto us = layout("xkb:us");
    const auto maps = provider.characterMaps(us, us);
    // An empty map would let both loops below pass without checking anything.
    ASSERT_FALSE(maps->aToB.empty());
    for (const auto& [from, to] : maps->aToB) EXPECT_EQ(from, to);
    for (const auto& [from, to] : maps->bToA) EXPECT_EQ(from, to);
}

TEST_F(CharacterMapsTest, TheLowerKeyCodeWins) {
    // On the Russian layout "/" is Shift on the backslash key (43) and both states of the
    // keypad's slash key (98): the backslash key's partner wins.
    useLayouts({"ru", "us"});
    const auto maps = provider.characterMaps(layout("xkb:ru"), layout("xkb:us"));
    // Had the keypad key won, the slash would map to itself, as that key types it on both layouts.
    EXPECT_EQ(maps->aToB.at("/"), "|");
    EXPECT_EQ(maps->bToA.at("/"), ".") << "the US slash key (53) types a full stop on the Russian layout";
}

TEST_F(CharacterMapsTest, DeadKeysContributeNothing) {
    useLayouts({"us(intl)", "ru"});
    const auto intl = layout("xkb:us(intl)");
    const auto ru = layout("xkb:ru");
    // On the international layout the apostrophe and grave keys are dead keys.
    EXPECT_FALSE(provider.translateKey(KEY_APOSTROPHE, 0, intl));
    EXPECT_FALSE(provider.translateKey(KEY_GRAVE, 0, intl));
    const auto maps = provider.characterMaps(intl, ru);
    EXPECT_FALSE(maps->bToA.contains("э")) << "the dead apostrophe key has no entry";
    EXPECT_FALSE(maps->bToA.contains("ё"));
    // Only the dead keys drop out; the other keys of the same layout still pair up.
    EXPECT_EQ(maps->aToB.at("f"), "а");
}

TEST_F(CharacterMapsTest, SecondCallIsServedFromTheCacheAndTheReversePairIsItsOwnEntry) {
    useLayouts({"us", "ru"});
    const auto us = layout("xkb:us");
    const auto ru = layout("xkb:ru");
    const auto first = provider.characterMaps(us, ru);
    // Taken after the first build, so the comparisons below see only what the later calls add.
    const auto translationsAfterBuild = sources.translationCount();
    EXPECT_GT(translationsAfterBuild, 0u);

    const auto second = provider.characterMaps(us, ru);
    EXPECT_EQ(sources.translationCount(), translationsAfterBuild);
    // Compares the pointers, so both calls have to hand out the same object and not just equal
    // maps.
    EXPECT_EQ(first, second);

    const auto reverse = provider.characterMaps(ru, us);
    // The swapped pair costs new translations although its aToB ends up equal to the bToA already
    // built.
    EXPECT_GT(sources.translationCount(), translationsAfterBuild);
    EXPECT_EQ(reverse->aToB, first->bToA);
}

TEST_F(CharacterMapsTest, LayoutWithoutKeyLayoutDataGivesEmptyMaps) {
    useLayouts({"us"});
    const auto us = layout("xkb:us");
    // An empty xkbLayout leaves this source without keys to pair; the result is still an object
    // that can be dereferenced, with both maps empty.
    const KeyboardInputSourceInfo inputMethod{"im", "Input Method", "ja", *sources.add({.id = "im", .xkbLayout = ""})};
    const auto maps = provider.characterMaps(us, inputMethod);
    EXPECT_TRUE(maps->aToB.empty());
    EXPECT_TRUE(maps->bToA.empty());
}

struct TranslateCase {
    std::uint16_t keyCode;
    std::uint64_t modifiers;
    std::optional<std::string> expected;
};

// Keys that type no printable character give nullopt, so Enter, Tab and Backspace cannot enter a
// map as control characters.
TEST_F(CharacterMapsTest, TranslateKeyGivesOnlyPrintableSingleCharacters) {
    useLayouts({"us"});
    const auto us = layout("xkb:us");
    const TranslateCase cases[] = {
        {KeyCode::f, 0, "f"},
        {KeyCode::f, EventFlag::shift, "F"},
        {KeyCode::f, EventFlag::capsLock, "F"},
        {KeyCode::space, 0, " "},
        {KeyCode::enter, 0, std::nullopt},
        {KeyCode::escape, 0, std::nullopt},
        {KeyCode::left, 0, std::nullopt},
        {KeyCode::tab, 0, std::nullopt},
        {KeyCode::backspace, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(provider.translateKey(c.keyCode, c.modifiers, us), c.expected)
            << "key " << c.keyCode << " modifiers " << c.modifiers;
    }
}

}  // namespace
}  // namespace tessora
