/*
 * Checks the conversion of text typed on the wrong layout, from mapping single characters up to
 * choosing the direction and the target layout. The static helpers mapCharacters,
 * restoreTrailingPunctuation and detectLayout work only on the maps, texts or layouts they are
 * given. In contrast, convert and convertMixedScript find the layout pair among the installed
 * sources, which is why removing the Russian one makes them return nothing. SetUp installs US and
 * Russian before each test.
 */
#include "SimLayoutsFixture.h"

namespace tessora {
namespace {

class LayoutConverterTest : public SimLayoutsFixture {
protected:
    void SetUp() override { useLayouts({"us", "ru"}); }
    // Returns a reference into the object that the maps member holds, so the member has to keep it
    // while a test uses the map.
    const CharacterMap& usToRussian() {
        maps = provider.characterMaps(layout("xkb:us"), layout("xkb:ru"));
        return maps->aToB;
    }
    std::shared_ptr<const CharacterMaps> maps;
};

TEST_F(LayoutConverterTest, MapCharactersKeepsCaseAndPassesUnknownCharacters) {
    const auto& map = usToRussian();
    // A character that is no key of the map passes through: ж is already Russian and stays between
    // the converted letters, as does the emoji.
    const std::pair<const char*, const char*> cases[] = {
        {"ghbdtn", "привет"},
        {"Ghbdtn", "Привет"},
        {"GHBDTN", "ПРИВЕТ"},
        {"ghbжtn", "прижет"},
        {"hi😀", "рш😀"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(LayoutConverter::mapCharacters(text, map), expected) << text;
}

TEST_F(LayoutConverterTest, MapCharactersUsesTheLowerCaseForUpperCaseCharactersOutsideTheMap) {
    // Only lower-case keys here: A is looked up as a, gives ф, and the result is raised to Ф. ß
    // has no entry and stays.
    const CharacterMap map{{"a", "ф"}, {"é", "э"}};
    EXPECT_EQ(LayoutConverter::mapCharacters("A", map), "Ф");
    EXPECT_EQ(LayoutConverter::mapCharacters("É", map), "Э");
    EXPECT_EQ(LayoutConverter::mapCharacters("e\u0301", map), "э") << "canonically equal to a key";
    EXPECT_EQ(LayoutConverter::mapCharacters("ß", map), "ß");
}

// Under Caps Lock the keys with a letter type the other case, whatever the letter's layout.
TEST_F(LayoutConverterTest, MapCharactersUnderCapsLockReadsTheKeysThatTypedTheText) {
    const auto& toRussian = usToRussian();
    // Held in a local for the whole test because the cases below keep references to its map.
    const auto backMaps = provider.characterMaps(layout("xkb:ru"), layout("xkb:us"));
    struct Case {
        const CharacterMap& map;
        const char* typed;  // under Caps Lock, Shift where the case is turned
        const char* expected;
    };
    // The plain map turns : into Ж, but under Caps Lock a shifted key types a small letter, so :t
    // has to give же. Backwards, a capital Ж was typed without Shift and gives a semicolon, not a
    // colon.
    const Case cases[] = {
        {toRussian, "NFR", "ТАК"},
        {toRussian, ";T", "ЖЕ"},           // no Shift: a capital on the Russian key
        {toRussian, ":t", "же"},           // Shift and Caps Lock: small letters
        {toRussian, "`KrF,", "ЁЛкАБ"},     // letters on the keys of marks
        {toRussian, "123/", "123."},       // no letter on either layout
        {backMaps->aToB, "ЖЕ", ";T"},
        {backMaps->aToB, "РУДДЩБ", "HELLO,"},
        {backMaps->aToB, "5Ю", "5."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LayoutConverter::mapCharacters(c.typed, c.map, true), c.expected) << c.typed;
        // Leaving out the third argument has to mean no Caps Lock.
        EXPECT_EQ(LayoutConverter::mapCharacters(c.typed, c.map, false), LayoutConverter::mapCharacters(c.typed, c.map));
    }
}

TEST_F(LayoutConverterTest, RestoreTrailingPunctuation) {
    // A typed mark comes back only at the end and only where the conversion has a mark there too:
    // hello/ regains its full stop, while the б of приветб is a letter and stays. The mark inside
    // a.b is not trailing, and abc. against ab/, four characters to three, is left alone.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"руддщ.", "hello/", "hello."},
        {"ghbdtn,", "приветб", "приветб"},
        {"руддщ..", "hello//", "hello.."},
        {"a.b", "ф/и", "ф/и"},
        {"abc.", "ab/", "ab/"},
    };
    for (const auto& [typed, converted, expected] : cases) {
        EXPECT_EQ(LayoutConverter::restoreTrailingPunctuation(typed, converted), expected) << typed;
    }
}

TEST_F(LayoutConverterTest, DetectLayoutCountsOnlyBasicRussianAndAsciiLetters) {
    const auto ru = layout("xkb:ru");
    const auto us = layout("xkb:us");
    // Letters of both scripts give no answer. The Ukrainian і counts for neither side, so ііі is
    // like a text without letters, while café is decided by its three ASCII letters.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"123", std::nullopt},
        {"", std::nullopt},
        {"приvет", std::nullopt},
        {"Ёлка", "xkb:ru"},
        {"ііі", std::nullopt},
        {"hello!", "xkb:us"},
        {"café", "xkb:us"},
    };
    for (const auto& [text, expected] : cases) {
        const auto detected = LayoutConverter::detectLayout(text, ru, us);
        EXPECT_EQ(detected ? std::optional{detected->id} : std::nullopt, expected) << text;
    }
}

TEST_F(LayoutConverterTest, ConvertWorksInBothDirectionsOfThePreferredPair) {
    // A text without letters still gives a result: 12 comes back unchanged with the Russian layout
    // as its target.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ghbdtn", "привет", "xkb:ru"},
        {"руддщ", "hello", "xkb:us"},
        {"12", "12", "xkb:ru"},
        {"Ghbdtn vbh!", "Привет мир!", "xkb:ru"},
        {"ghbdtn,", "приветб", "xkb:ru"},  // punctuation on letter keys converts too
        {"  ghbdtn  ", "  привет  ", "xkb:ru"},
    };
    for (const auto& [text, expected, target] : cases) {
        const auto result = converter.convert(text);
        ASSERT_TRUE(result) << text;
        EXPECT_EQ(result->text, expected) << text;
        EXPECT_EQ(result->targetLayout.id, target) << text;
    }
}

TEST_F(LayoutConverterTest, ConvertTargetsTheLayoutOfTheLastChangedCharacter) {
    // The direction is chosen per character: gh becomes пр, then руд becomes hel. The last change
    // went to Latin, so the target is the US layout.
    const auto result = converter.convert("ghруд");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, "прhel");
    EXPECT_EQ(result->targetLayout.id, "xkb:us");
}

TEST_F(LayoutConverterTest, ConvertGivesNothingForBlankTextOrWithoutAPair) {
    EXPECT_FALSE(converter.convert("   "));
    EXPECT_FALSE(converter.convert("\n\t"));
    // Removed last, since the blank texts above have to fail while the pair is still complete.
    sources.remove(*sources.find("xkb:ru"));
    EXPECT_FALSE(converter.convert("ghbdtn"));
}

TEST_F(LayoutConverterTest, ConvertMixedScriptConvertsTheMinorityScript) {
    // In the last case the two Cyrillic letters are outnumbered by three Latin ones, so the text
    // is read as typed on the Russian layout. Its comma is Shift on the key of the US slash and
    // becomes a question mark, while vbh has no entry in that direction and stays.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"helдщ", "hello", "xkb:us"},      // 2 Cyrillic, 3 Latin
        {"рудlo", "руддщ", "xkb:ru"},      // 3 Cyrillic, 2 Latin
        {"heдщ", "рудщ", "xkb:ru"},        // a tie goes towards Cyrillic
        {"vbh, рш", "vbh? hi", "xkb:us"},  // the minority layout's punctuation converts too
    };
    for (const auto& [text, expected, target] : cases) {
        const auto result = converter.convertMixedScript(text);
        ASSERT_TRUE(result) << text;
        EXPECT_EQ(result->text, expected) << text;
        EXPECT_EQ(result->targetLayout.id, target) << text;
    }
}

TEST_F(LayoutConverterTest, ConvertMixedScriptNeedsBothScriptsAndBothLayouts) {
    EXPECT_FALSE(converter.convertMixedScript("hello"));
    EXPECT_FALSE(converter.convertMixedScript("привет"));
    // With one layout gone even a text of both scripts, which converts in the test above, gives
    // nothing.
    sources.remove(*sources.find("xkb:ru"));
    EXPECT_FALSE(converter.convertMixedScript("helдщ"));
}

}  // namespace
}  // namespace tessora
