/*
 * Checks text handling at the level of grapheme clusters, scalars and encodings, mostly through
 * tables of inputs and expected results. The tests cover splitting, case mapping, classification,
 * canonical comparison, conversion to and from UTF-16, and trimming. Malformed input appears in
 * several of them: splitting and trimming must keep its bytes, while decoding puts U+FFFD in their
 * place.
 */
#include "support/GraphemeCursor.h"
#include "support/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessora {
namespace {

using Clusters = std::vector<std::string>;

struct ClusterCase {
    std::string text;
    Clusters clusters;
};

TEST(UnicodeGraphemes, SplitsTextIntoExtendedClusters) {
    // Regional indicators pair up from the left, so the four in the flag case give two clusters,
    // not one or four. CR and LF stay together as a single cluster.
    const ClusterCase cases[] = {
        {"", {}},
        {"abc", {"a", "b", "c"}},
        {"e\u0301x", {"e\u0301", "x"}},                                          // combining mark
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467!", {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "!"}},  // ZWJ family
        {"\U0001F1FA\U0001F1E6\U0001F1E9\U0001F1EA", {"\U0001F1FA\U0001F1E6", "\U0001F1E9\U0001F1EA"}},        // two flags
        {"\U0001F44D\U0001F3FD", {"\U0001F44D\U0001F3FD"}},                      // skin tone modifier
        {"\u1100\u1161\u11A8", {"\u1100\u1161\u11A8"}},                          // Hangul jamo syllable
        {"a\r\nb", {"a", "\r\n", "b"}},
    };
    for (const auto& [text, clusters] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Unicode::graphemes(text), clusters);
        EXPECT_EQ(Unicode::graphemeCount(text), clusters.size());
        // The empty text has no clusters, and front() or back() on an empty vector is undefined,
        // so an empty string is expected instead.
        EXPECT_EQ(Unicode::firstGrapheme(text), clusters.empty() ? "" : clusters.front());
        EXPECT_EQ(Unicode::lastGrapheme(text), clusters.empty() ? "" : clusters.back());
    }
}

TEST(UnicodeGraphemes, InvalidUtf8LosesNoBytes) {
    // Holds a byte that UTF-8 never uses, a three-byte sequence cut after two bytes, and a lead
    // byte at the very end. The literal is split before the b because a hex escape would otherwise
    // swallow it as another digit.
    const std::string text = "a\xFF\xE2\x82" "b\xC3";
    std::string joined;
    for (const auto& cluster : Unicode::graphemes(text)) joined += cluster;
    EXPECT_EQ(joined, text);
}

TEST(GraphemeCursor, StopsAtTheEnd) {
    GraphemeCursor cursor("e\u0301");
    EXPECT_EQ(cursor.next(), "e\u0301");
    EXPECT_EQ(cursor.next(), std::nullopt);
    // Asking again after the end must keep giving nothing rather than start over.
    EXPECT_EQ(cursor.next(), std::nullopt);
}

TEST(GraphemeCursor, NestedCursorsWalkTheirOwnText) {
    // The outer cursor is left halfway through its text while another cursor and a whole
    // graphemes() call run. If they shared a position or a text with it, the calls after the inner
    // block would give the wrong clusters.
    GraphemeCursor outer("ab\U0001F1FA\U0001F1E6");
    EXPECT_EQ(outer.next(), "a");
    {
        GraphemeCursor inner("x\u0301y");
        EXPECT_EQ(inner.next(), "x\u0301");
        EXPECT_EQ(Unicode::graphemes("\U0001F44D\U0001F3FDz"), (Clusters{"\U0001F44D\U0001F3FD", "z"}));
        EXPECT_EQ(inner.next(), "y");
    }
    EXPECT_EQ(outer.next(), "b");
    EXPECT_EQ(outer.next(), "\U0001F1FA\U0001F1E6");
    EXPECT_EQ(outer.next(), std::nullopt);
}

TEST(GraphemeCursor, LaterCursorsDoNotSeeEarlierText) {
    { GraphemeCursor first("first"); first.next(); }
    // The first cursor was dropped with most of its text unread, and none of that may show up
    // here.
    GraphemeCursor second("\u00E9t\u00E9");
    EXPECT_EQ(second.next(), "\u00E9");
    EXPECT_EQ(second.next(), "t");
}

TEST(UnicodeCase, UsesFullLocaleIndependentMappings) {
    struct Case {
        std::string text;
        std::string upper;
        std::string lower;
    };
    const Case cases[] = {
        {"Stra\u00DFe", "STRASSE", "stra\u00DFe"},
        {"\u0130stanbul", "\u0130STANBUL", "i\u0307stanbul"},  // dotted capital I keeps its dot
        {"ilk", "ILK", "ilk"},                                  // no Turkish dotted capital
        {"\u039F\u0394\u039F\u03A3", "\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"},  // final sigma
        {"\uFB01x", "FIX", "\uFB01x"},                                                         // ligature
        {"\u0416\u0436", "\u0416\u0416", "\u0436\u0436"},
    };
    for (const auto& [text, upper, lower] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Unicode::toUpper(text), upper);
        EXPECT_EQ(Unicode::toLower(text), lower);
    }
}

TEST(UnicodeScalars, ClassifiesByCategoryAndProperty) {
    struct Case {
        char32_t scalar;
        bool letter, number, punctuation, control, uppercase, whiteSpace;
    };
    // The answers are independent of each other: a newline is both control and white space, and
    // the Roman numeral is both number and uppercase. The dollar sign is a symbol, so it matches
    // none of them. The last value is one past the highest code point, and every question about it
    // must be answered with false.
    const Case cases[] = {
        {U'A', true, false, false, false, true, false},
        {U'\u0436', true, false, false, false, false, false},
        {U'\u0130', true, false, false, false, true, false},
        {U'7', false, true, false, false, false, false},
        {U'\u0663', false, true, false, false, false, false},  // Arabic-Indic three
        {U'\u216B', false, true, false, false, true, false},   // Roman numeral: uppercase, not a letter
        {U'!', false, false, true, false, false, false},
        {U'\u00AB', false, false, true, false, false, false},
        {U'$', false, false, false, false, false, false},
        {U'\n', false, false, false, true, false, true},
        {U'\u200D', false, false, false, true, false, false},  // ZWJ is Cf
        {U'\u00AD', false, false, false, true, false, false},  // soft hyphen is Cf
        {U'\u200B', false, false, false, true, false, false},  // zero width space is not white space
        {U' ', false, false, false, false, false, true},
        {U'\u00A0', false, false, false, false, false, true},
        {U'\u3000', false, false, false, false, false, true},
        {0x110000, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // The cast makes the trace show the scalar as a number.
        SCOPED_TRACE(static_cast<unsigned>(c.scalar));
        EXPECT_EQ(Unicode::isLetter(c.scalar), c.letter);
        EXPECT_EQ(Unicode::isNumber(c.scalar), c.number);
        EXPECT_EQ(Unicode::isPunctuation(c.scalar), c.punctuation);
        EXPECT_EQ(Unicode::isControl(c.scalar), c.control);
        EXPECT_EQ(Unicode::isUppercase(c.scalar), c.uppercase);
        EXPECT_EQ(Unicode::isWhiteSpace(c.scalar), c.whiteSpace);
    }
}

TEST(UnicodeNormalization, ComparesCanonicalFormsOnly) {
    struct Case {
        std::string a, b;
        bool equal;
    };
    const Case cases[] = {
        {"caf\u00E9", "cafe\u0301", true},
        {"a\u0323\u0301", "a\u0301\u0323", true},  // marks of different classes reorder
        {"\u212B", "\u00C5", true},                // angstrom sign
        {"\u00E9", "e", false},
        {"\uFB01", "fi", false},                   // only compatibility equivalent
    };
    for (const auto& [a, b, equal] : cases) {
        SCOPED_TRACE(a + " / " + b);
        EXPECT_EQ(Unicode::canonicallyEqual(a, b), equal);
        // Comparing directly and comparing the normalized strings are two routes to one answer,
        // and they must agree for unequal pairs too.
        EXPECT_EQ(Unicode::normalized(a) == Unicode::normalized(b), equal);
    }
    // The normal form is the composed one: the e and its combining accent, two scalars, become
    // one.
    EXPECT_EQ(Unicode::normalized("cafe\u0301"), "caf\u00E9");
    EXPECT_EQ(Unicode::normalized("plain"), "plain");
}

TEST(UnicodeEncoding, ReplacesWhatIsNotUnicode) {
    EXPECT_EQ(Unicode::scalars("a\xFF\u00E9\U0001F600"), (std::u32string{U'a', 0xFFFD, U'\u00E9', U'\U0001F600'}));
    // The two bytes are a valid start of one sequence, so they give one replacement character, not
    // two.
    EXPECT_EQ(Unicode::scalars("a\xE2\x82"), (std::u32string{U'a', 0xFFFD}));
    // The emoji lies above U+FFFF and takes a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
    // whose upper ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ(Unicode::toUtf16("a\U0001F600\xFF"), (std::u16string{u'a', 0xD83D, 0xDE00, 0xFFFD}));
    EXPECT_EQ(Unicode::fromUtf16(u"\u00E9\U0001F600"), "\u00E9\U0001F600");
    // A high surrogate followed by a letter and a low one with nothing before it are each
    // replaced, and the letter between them survives. The units are given as numbers because a
    // literal cannot name a lone surrogate.
    EXPECT_EQ(Unicode::fromUtf16(std::u16string{0xD800, u'x', 0xDC00}), "\uFFFDx\uFFFD");
    EXPECT_EQ(Unicode::fromScalar(U'\U0001F600'), "\U0001F600");
    // Surrogates are code points but not scalar values, so they have no UTF-8 form.
    EXPECT_EQ(Unicode::fromScalar(0xD800), "\uFFFD");
    EXPECT_EQ(Unicode::fromScalar(0x110000), "\uFFFD");
}

TEST(UnicodeTrimmed, DropsWhiteSpaceAtBothEnds) {
    struct Case {
        std::string text, trimmed;
    };
    // White space between words stays. The zero width space is not white space, so it is kept at
    // both ends, and the invalid byte comes through unchanged instead of being replaced.
    const Case cases[] = {
        {" \tword \r\n", "word"},
        {"\u00A0\u3000two words\u2028", "two words"},
        {"\u200Bx\u200B", "\u200Bx\u200B"},
        {"   ", ""},
        {"", ""},
        {"\xFF ", "\xFF"},
    };
    for (const auto& [text, trimmed] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Unicode::trimmed(text), trimmed);
    }
}

}  // namespace
}  // namespace tessora
