/*
 * Checks the binary format of trigram tables: the exact bytes written, a round trip through a
 * file, and the refusal of damaged or foreign data. Reading takes the expected alphabet as well as
 * the bytes, so a table cannot be loaded for the wrong language.
 */
#include "tools/NgramTrainer/NgramTableFile.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <bit>

namespace tessora {
namespace {

NgramAlphabet alphabet(const char* language) { return *NgramAlphabet::forLanguage(language); }

std::uint32_t wordAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts it up as lower ones follow, so 1A 00 00 00 gives 26.
    // The cast keeps bytes above 127 from being sign-extended. Four bytes must exist from the
    // offset on.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

TEST(NgramTableFileTest, EncodesTheHeaderAndEveryEntryLittleEndian) {
    // The larger key is listed first on purpose: the file must hold the entries in ascending key
    // order, whatever order the map gives.
    const TrigramTable table{alphabet("en"), -7.25f, {{19682, -3.5f}, {5, -1.25f}}};
    const std::string bytes = NgramTableFile::encode(table);

    // Four header fields of four bytes each, then a key and a value for each of the two entries.
    ASSERT_EQ(bytes.size(), 16u + 2 * 8);
    EXPECT_EQ(bytes.substr(0, 4), "1GNF");
    EXPECT_EQ(wordAt(bytes, 4), 26u);
    EXPECT_EQ(std::bit_cast<float>(wordAt(bytes, 8)), -7.25f);
    EXPECT_EQ(wordAt(bytes, 12), 2u);
    EXPECT_EQ(wordAt(bytes, 16), 5u);
    EXPECT_EQ(std::bit_cast<float>(wordAt(bytes, 20)), -1.25f);
    EXPECT_EQ(wordAt(bytes, 24), 19682u);
    EXPECT_EQ(std::bit_cast<float>(wordAt(bytes, 28)), -3.5f);
}

TEST(NgramTableFileTest, ATableWrittenToAFileReadsBackTheSame) {
    test::TemporaryDirectory folder;
    for (const char* language : {"en", "ru"}) {
        const TrigramTable table{alphabet(language), -6.5f, {{0, -0.5f}, {39303, -2.0f}, {777, -6.25f}}};
        const auto path = folder / (std::string(language) + ".ngram.bin");
        ASSERT_TRUE(NgramTableFile::write(table, path));

        const auto read = NgramTableFile::read(path, alphabet(language));
        ASSERT_TRUE(read) << language;
        EXPECT_EQ(read->alphabet.size(), table.alphabet.size());
        EXPECT_EQ(read->floorLogProb, table.floorLogProb);
        EXPECT_EQ(read->logProbByKey, table.logProbByKey);
    }
}

TEST(NgramTableFileTest, RejectsWhatDoesNotBelongToTheLanguageOrEndsEarly) {
    const std::string english = NgramTableFile::encode({alphabet("en"), -5.0f, {{1, -1.0f}, {2, -2.0f}}});
    std::string wrongSignature = english;
    wrongSignature[0] = 'X';
    // The Russian case fails although its bytes are intact, because the table was written for
    // another alphabet. The cut at 12 bytes ends just before the entry count, and the next one
    // loses only the last byte.
    const std::pair<std::string, const char*> cases[] = {
        {wrongSignature, "en"},
        {english, "ru"},
        {english.substr(0, 12), "en"},
        {english.substr(0, english.size() - 1), "en"},
        {"", "en"},
    };
    for (const auto& [bytes, language] : cases) {
        EXPECT_FALSE(NgramTableFile::decode(bytes, alphabet(language))) << bytes.size() << " bytes as " << language;
    }
    // The entry count tells where the table ends, so bytes after it are ignored.
    EXPECT_TRUE(NgramTableFile::decode(english + "trailing bytes", alphabet("en")));
    const auto empty = NgramTableFile::decode(NgramTableFile::encode({alphabet("ru"), -4.0f, {}}), alphabet("ru"));
    ASSERT_TRUE(empty);
    // With no entries each window falls back to the floor, so the average is the floor itself.
    EXPECT_EQ(empty->averageLogProb("любое"), -4.0);
}

}  // namespace
}  // namespace tessora
