/*
 * Pins the checks on a word's form made around a layout conversion: whether typed text is a
 * candidate, whether converted text looks like a word, and how capitals, hyphens and trailing
 * marks are treated. The functions are static and each table row stands alone, so order does not
 * matter. Many rows pair a word with the same keys read in the other layout.
 */
#include "judgement/WordShape.h"

#include <gtest/gtest.h>

#include <utility>

namespace tessora {
namespace {

using Case = std::pair<const char*, bool>;

TEST(WordShapeTest, CandidateWords) {
    // Full stop, comma and semicolon are allowed even inside a word because those keys carry
    // letters in the Russian layout: "k.,k." is "люблю". A digit anywhere rules a word out, and at
    // least one letter is required.
    const Case cases[] = {
        {"ghbdtn", true},   {"Ghbdtn", true}, {"k.,k.", true},          {"ntcn;", true},    {"well-known", true},
        {"ghbdtn,", true},  {"ёлка", true},   {"e\u0301t\u00E9", true}, {"abc1", false},    {"3d", false},
        {"me@home", false}, {"a/b", false},   {"two words", false},     {"ghbdtn?", false}, {"...", false},
        {"-", false},       {"", false},      {"example.com", false},  // a domain
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(WordShape::isCandidateWord(word), expected) << word;
}

TEST(WordShapeTest, Domains) {
    // The last label must be a known top-level domain in any case, and no label may be empty.
    // Labels are ASCII letters, digits and hyphens, so "пример.рф" fails although "рф" is itself a
    // listed domain.
    const Case cases[] = {
        {"example.com", true},  {"Example.COM", true}, {"my-site.co.uk", true}, {"web2.io", true},
        {"example.con", false}, {"com", false},        {".com", false},         {"example.com.", false},
        {"a..com", false},      {"пример.рф", false},  {"ex_ample.com", false}, {"", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(WordShape::looksLikeDomain(text), expected) << text;
}

TEST(WordShapeTest, CleanConversions) {
    // Trailing marks are counted, not compared: "hello/" passes for "руддщ." with one each,
    // "hello/." has one too many. A comma or semicolon that comes from a typed letter is allowed
    // on top, as in "hello,;" from "руддщбж".
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"привет", "ghbdtn", true},
        {"hello.", "руддщ.", true},  // as much trailing punctuation as was typed
        {"hello/", "руддщ.", true},
        {"hello/.", "руддщ.", false},  // more than was typed
        {"hello,", "руддщб", true},    // the comma typed on a letter key of the other layout
        {"hello,;", "руддщбж", true},
        {"hello[", "руддщх", false},   // a bracket ends no word
        {"don't", "вщтэе", true},
        {"l’été", "x", true},
        {"well-known", "x", true},
        {"ф/и", "a.b", false},
        {"'hello", "x", false},  // must begin with a letter
        {"", "", false},
        {"...", "...", false},
    };
    for (const auto& [converted, original, expected] : cases) {
        EXPECT_EQ(WordShape::isCleanConversion(converted, original), expected) << converted << " " << original;
    }
}

TEST(WordShapeTest, InnerCapitals) {
    // A capital counts when it follows the first letter of its hyphen part and that part is not
    // all capitals. One such part is enough, as in "eBay-US". Two letters are too few, so "aB"
    // does not count.
    const Case cases[] = {
        {"iPhone", true}, {"McDonald", true}, {"well-iPhone", true}, {"ПРИвет", true},
        {"Hello", false}, {"NASA", false},    {"iOS", true},         {"eBay-US", true},
        {"aB", false},    {"a-Bc", false},    {"hello", false},      {"", false},
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(WordShape::hasInnerCapital(word), expected) << word;
}

TEST(WordShapeTest, CapitalsToShortWords) {
    // Two to four letters, all capitals: "VS" and "NASA" pass, "V" and "ABCDE" do not. Trailing
    // punctuation is not counted.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"VS", "МЫ", true}, {"VS,", "МЫ,", true}, {"NASA", "ТФЫФ", true}, {"ABCDE", "ФИСВУ", false},
        {"V", "М", false},  {"Vs", "Мы", false},  {"12", "12", false},    {"ÀB", "ФИ", true},
    };
    for (const auto& [original, converted, expected] : cases) {
        EXPECT_EQ(WordShape::isCapitalsToShortWord(original, converted), expected) << original;
    }
}

TEST(WordShapeTest, ShiftCarriedFromAQuoteIntoTheNextKeyIsOneCapital) {
    // A double quote needs Shift on the US layout, and its key is Э on the Russian one. Shift held
    // a moment too long turns "Это" into "ЭТо", and the second capital is lowered only if a
    // lower-case letter follows to show that capitals were not meant throughout.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"\"Nj", "ЭТо", "Это"},
        {"\"NJ", "ЭТО", "ЭТО"},    // capitals throughout
        {"'Nj", "эТо", "эТо"},      // the quote was not shifted
        {"Ghbdtn", "Привет", "Привет"},
        {"\"N", "ЭТ", "ЭТ"},       // too short to tell
    };
    for (const auto& [original, converted, expected] : cases) {
        EXPECT_EQ(WordShape::withCarriedShiftUndone(original, converted), expected) << original;
    }
}

TEST(WordShapeTest, CountsAndStrips) {
    // An apostrophe inside the word counts as a character, straight or curly; the trailing comma
    // and full stop below do not.
    EXPECT_EQ(WordShape::wordCharacterCount("don't"), 5u);
    EXPECT_EQ(WordShape::wordCharacterCount("l’été,"), 5u);
    EXPECT_EQ(WordShape::wordCharacterCount("мы."), 2u);
    EXPECT_EQ(WordShape::wordCharacterCount("e\u0301te\u0301"), 3u) << "characters, not scalars";
    EXPECT_EQ(WordShape::stripTrailingNonLetters("hello.,"), "hello");
    EXPECT_EQ(WordShape::stripTrailingNonLetters("a.b."), "a.b");
    // Without any letter the stripping runs through to the start and leaves nothing.
    EXPECT_EQ(WordShape::stripTrailingNonLetters("1.2"), "");
    // Leading, doubled and trailing hyphens yield no empty parts. The parts are views, so the text
    // they point into must outlive them.
    EXPECT_EQ(WordShape::hyphenParts("-a--bc-"), (std::vector<std::string_view>{"a", "bc"}));
}

}  // namespace
}  // namespace tessora
