/*
 * Checks how CharacterNGramTable reads its binary form and how it scores words with what it read.
 * NGramTableBytes builds the bytes, CharacterNGramTable::parse turns them into a table for one
 * alphabet or refuses them, and averageLogProb averages the log probabilities of a word's
 * trigrams. The parse tests cover letter indices, floor, entries and bad input. The
 * AverageLogProbTest fixture then holds one small table whose averages can be worked out by hand,
 * with letters numbered from 0 and a trigram that is not listed scoring the floor.
 */
#include "judgement/CharacterNGramModel.h"
#include "judgement/CharacterNGramTable.h"

#include "NGramTableBytes.h"
#include "WordTrigramTable.h"

#include <gtest/gtest.h>

#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace tessora {
namespace {

using test::enBoundary;
using test::enKey;
using test::NGramTableBytes;

const std::string& english() { return ngramAlphabets().at("en"); }
const std::string& russian() { return ngramAlphabets().at("ru"); }

TEST(CharacterNGramTableTest, AlphabetsHaveTheirLettersInIndexOrder) {
    struct Case {
        const char* language;
        std::uint32_t size;
        std::vector<std::pair<const char*, std::uint32_t>> indices;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"en", 26, {{"a", 0}, {"z", 25}}, {"é"}},
        // ё stands between е and ж.
        {"ru", 33, {{"е", 5}, {"ё", 6}, {"ж", 7}, {"я", 32}}, {"і", "ї", "є", "ґ"}},
        // ґ after г, є after е, і and ї after и.
        {"uk",
         33,
         {{"г", 3}, {"ґ", 4}, {"д", 5}, {"є", 7}, {"и", 10}, {"і", 11}, {"ї", 12}, {"й", 13}, {"ь", 30}, {"я", 32}},
         {"ё", "ъ", "ы", "э"}},
    };
    // The counts have to match, so a language added to ngramAlphabets fails here until it gets a
    // case of its own.
    ASSERT_EQ(ngramAlphabets().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const auto table =
            CharacterNGramTable::parse(NGramTableBytes::table(c.size, -9, {}), ngramAlphabets().at(c.language));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->indexOf.size(), c.size);
        // The boundary takes the index after the last letter, so a trigram position has size + 1
        // possible values: English letters are 0 to 25, the boundary is 26 and the base 27.
        EXPECT_EQ(table->base, c.size + 1);
        EXPECT_EQ(table->boundary, c.size);
        for (const auto& [letter, index] : c.indices) EXPECT_EQ(table->indexOf.at(letter), index) << letter;
        for (const char* letter : c.absent) EXPECT_FALSE(table->indexOf.contains(letter)) << letter;
    }
}

TEST(CharacterNGramTableTest, ParsesFloorAndEntries) {
    const auto table = CharacterNGramTable::parse(
        NGramTableBytes::table(26, -7.5f, {{enKey(26, 0, 26), -1.25f}, {enKey(0, 1, 2), -3.0f}}), english());
    ASSERT_TRUE(table);
    EXPECT_DOUBLE_EQ(table->floorLogProb, -7.5);
    ASSERT_EQ(table->logProbByKey.size(), 2u);
    EXPECT_FLOAT_EQ(table->logProbByKey.at(enKey(26, 0, 26)), -1.25f);
    EXPECT_FLOAT_EQ(table->logProbByKey.at(enKey(0, 1, 2)), -3.0f);
}

TEST(CharacterNGramTableTest, FloorIsWidenedFromThirtyTwoBits) {
    const auto table = CharacterNGramTable::parse(NGramTableBytes::table(26, 0.1f, {}), english());
    ASSERT_TRUE(table);
    // Exact equality is meant: 0.1f widened is about 0.1000000015, which differs from the double
    // 0.1.
    EXPECT_EQ(table->floorLogProb, static_cast<double>(0.1f));
}

TEST(CharacterNGramTableTest, RepeatedKeyKeepsTheLaterEntryAndTrailingBytesAreIgnored) {
    std::string bytes = NGramTableBytes::table(26, -9, {{7, -1.0f}, {7, -2.0f}});
    bytes += "trailing garbage";
    const auto table = CharacterNGramTable::parse(bytes, english());
    ASSERT_TRUE(table);
    // Of the two entries under key 7 one is left, and the text after the last entry adds nothing,
    // because the header's count says where the entries end.
    ASSERT_EQ(table->logProbByKey.size(), 1u);
    EXPECT_FLOAT_EQ(table->logProbByKey.at(7), -2.0f);
}

TEST(CharacterNGramTableTest, RejectsEveryTruncation) {
    const std::string whole = NGramTableBytes::table(26, -9, {{1, -1.0f}, {2, -2.0f}});
    // Four header fields of 4 bytes and two entries of 8 bytes make 32.
    ASSERT_EQ(whole.size(), 32u);
    ASSERT_TRUE(CharacterNGramTable::parse(whole, english()));
    // The loop includes the cuts at 16 and 24 bytes, where the header or the first entry is whole
    // but the count of 2 still asks for more. A shorter table must not come back from these.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(CharacterNGramTable::parse(whole.substr(0, size), english())) << size << " bytes";
    }
}

TEST(CharacterNGramTableTest, RejectsWrongSignatureAndWrongAlphabetSize) {
    std::string wrongSignature = NGramTableBytes::table(26, -9, {});
    wrongSignature[0] = 'X';
    EXPECT_FALSE(CharacterNGramTable::parse(wrongSignature, english()));
    EXPECT_EQ(NGramTableBytes::table(26, -9, {}).substr(0, 4), "1GNF") << "the signature's bytes in file order";

    EXPECT_FALSE(CharacterNGramTable::parse(NGramTableBytes::table(27, -9, {}), english()));
    // The size in the data must equal that of the alphabet passed in: 26 against 33 letters is
    // refused although the bytes are well formed.
    EXPECT_FALSE(CharacterNGramTable::parse(NGramTableBytes::table(26, -9, {}), russian()));
    EXPECT_TRUE(CharacterNGramTable::parse(NGramTableBytes::table(33, -9, {}), russian()));
}

TEST(CharacterNGramTableTest, RejectsMoreEntriesThanTheDataHolds) {
    NGramTableBytes bytes;
    // The count claims 4294967295 entries and only one follows. In 32 bits 16 + 8 * 0xFFFFFFFF
    // wraps to 8, less than the 24 bytes present, so a length check must not be computed in that
    // width.
    bytes.u32(CharacterNGramTable::signature).u32(26).f32(-9).u32(0xFFFFFFFF).u32(1).f32(-1);
    EXPECT_FALSE(CharacterNGramTable::parse(bytes.str(), english()));
}

// Each window misses the table and gets the floor, so the average is the floor at any length. The
// empty word and "---" have no window at all and must give the floor too, not a division by zero.
TEST(CharacterNGramTableTest, EmptyTableScoresTheFloorForEveryWord) {
    const auto table = CharacterNGramTable::parse(NGramTableBytes::table(26, -6.5f, {}), english());
    ASSERT_TRUE(table);
    for (const char* word : {"", "a", "hello", "x1y", "---"}) {
        EXPECT_DOUBLE_EQ(table->averageLogProb(word), -6.5) << word;
    }
}

// One table for the scoring tests, with a floor of -10. The five listed values all differ, so an
// average can be traced back to the windows that went into it.
class AverageLogProbTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t a = 0, b = 1, c = 2;
    CharacterNGramTable table = *CharacterNGramTable::parse(
        NGramTableBytes::table(26, -10,
                               {{enKey(enBoundary, a, enBoundary), -1},
                                {enKey(enBoundary, a, b), -2},
                                {enKey(a, b, enBoundary), -4},
                                {enKey(a, enBoundary, b), -3},
                                {enKey(enBoundary, b, enBoundary), -5}}),
        english());
};

TEST_F(AverageLogProbTest, WordThatContributesNothingScoresTheFloor) {
    EXPECT_DOUBLE_EQ(table.averageLogProb(""), -10);
    EXPECT_DOUBLE_EQ(table.averageLogProb("-'."), -10);
    EXPECT_DOUBLE_EQ(table.averageLogProb("'"), -10);
}

TEST_F(AverageLogProbTest, OneLetterIsTheSingleBoundaryLetterBoundaryTrigram) {
    EXPECT_DOUBLE_EQ(table.averageLogProb("a"), -1);
    EXPECT_DOUBLE_EQ(table.averageLogProb("c"), -10) << "unlisted: the floor";
}

TEST_F(AverageLogProbTest, KLettersGiveKWindows) {
    // ⟨ a b ⟩: windows ⟨ab, ab⟩ → (−2 + −4) / 2.
    EXPECT_DOUBLE_EQ(table.averageLogProb("ab"), -3);
    // "-", "'" and "." leave no trace.
    EXPECT_DOUBLE_EQ(table.averageLogProb("a-b"), -3);
    EXPECT_DOUBLE_EQ(table.averageLogProb(".a'b."), -3);
}

TEST_F(AverageLogProbTest, OtherCharactersSplitLikeAWordEdge) {
    // a1b: ⟨ a ⟩ b ⟩ → windows (⟨a⟩, a⟩b, ⟩b⟩) = (−1, −3, −5) → −3.
    EXPECT_DOUBLE_EQ(table.averageLogProb("a1b"), -3);
    // Two such characters in a row give two boundaries: ⟨ a ⟩ ⟩ b ⟩ → (−1, floor, floor, −5).
    EXPECT_DOUBLE_EQ(table.averageLogProb("a12b"), (-1 - 10 - 10 - 5) / 4.0);
    // No lower-casing: A is not a letter of the table.
    EXPECT_DOUBLE_EQ(table.averageLogProb("A"), -10);
    // A digit alone still leaves a boundary: ⟨ ⟩ ⟩, one window.
    EXPECT_DOUBLE_EQ(table.averageLogProb("1"), -10);
}

// A base letter followed by a combining mark must find the index of the single composed letter.
// Taken separately, the mark would act as a word edge and the windows would miss the table, giving
// -10 instead of -2.
TEST(CharacterNGramTableTest, DecomposedLettersAreTheirComposedLetter) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ru", "ё", "е\u0308"},
        {"uk", "ї", "і\u0308"},
        {"uk", "й", "и\u0306"},
    };
    for (const auto& [language, composed, decomposed] : cases) {
        const auto table = CharacterNGramTable::parse(test::wordTrigramTable(language, {composed}, -10, -2),
                                                      ngramAlphabets().at(language));
        ASSERT_TRUE(table);
        EXPECT_DOUBLE_EQ(table->averageLogProb(composed), -2) << composed;
        EXPECT_DOUBLE_EQ(table->averageLogProb(decomposed), -2) << composed;
    }
}

}  // namespace
}  // namespace tessora
