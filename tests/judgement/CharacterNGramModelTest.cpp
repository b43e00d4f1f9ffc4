/*
 * Checks how language tables are looked up in a bundled folder and a user folder, which file wins,
 * and what is remembered. The tables hold no entries; each is written with its own floor value,
 * and reading that value back tells which file was loaded. A model reads files at the first lookup
 * and keeps the result, absence included, so a test has to write its files before it asks. The
 * captured log shows how often files were really searched.
 */
#include "judgement/CharacterNGramModel.h"

#include "support/AtomicFile.h"
#include "support/CaptureLogSink.h"
#include "tests/support/TemporaryDirectory.h"

#include "NGramTableBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace tessora {
namespace {

namespace fs = std::filesystem;
using test::NGramTableBytes;

// A model over two temporary folders: resources/ and user/ (the user's "ngram" folder).
class CharacterNGramModelTest : public ::testing::Test {
protected:
    // A failed assertion here returns from put() only; the test itself runs on.
    void put(const fs::path& file, const std::string& bytes) { ASSERT_TRUE(AtomicFile::write(file, bytes)); }
    fs::path resources() const { return folder / "resources"; }
    fs::path user() const { return folder / "user"; }
    // The first argument has to fit the language: the tests below use 27 to get an English table
    // rejected.
    static std::string english(float floor) { return NGramTableBytes::table(26, floor, {}); }
    static std::string russian(float floor) { return NGramTableBytes::table(33, floor, {}); }

    test::TemporaryDirectory folder;
    ScopedLogCapture log;
    // Declared after the folder because its arguments are built from the folder's path.
    CharacterNGramModel model{resources(), user()};
};

// The region, the separator and the case drop out of the key, so four spellings share one load.
TEST_F(CharacterNGramModelTest, LoadsTheBundledTableByLanguageKey) {
    put(resources() / "en.ngram.bin", english(-4));
    for (const char* language : {"en", "en_GB", "EN", "en-US"}) {
        const auto table = model.table(language);
        ASSERT_TRUE(table) << language;
        EXPECT_DOUBLE_EQ(table->floorLogProb, -4) << language;
    }
    EXPECT_EQ(log.sink().count("ngram: loaded table for en from en.ngram.bin"), 1u) << "loaded once";
}

// The files are there and well formed, yet they are not used. The empty log shows that such a
// language is turned away before even a missing table is noted.
TEST_F(CharacterNGramModelTest, LanguagesWithoutAnAlphabetHaveNoTableAndLogNothing) {
    put(resources() / "de.ngram.bin", english(-4));
    put(resources() / "be.ngram.bin", russian(-4));
    EXPECT_FALSE(model.table("de"));
    EXPECT_FALSE(model.table("be")) << "a Cyrillic language without an alphabet of its own";
    EXPECT_FALSE(model.richTable("de"));
    EXPECT_TRUE(log.sink().messages().empty());
}

// ru-RU shares the absence remembered for ru, so the file written in between is not seen and no
// second message appears. Only a new model, with nothing remembered, finds it.
TEST_F(CharacterNGramModelTest, MissingTableIsLoggedOnceAndCached) {
    EXPECT_FALSE(model.table("ru"));
    EXPECT_EQ(log.sink().messages(), std::vector<std::string>{"ngram: no table for ru, using heuristics"});
    EXPECT_EQ(log.sink().records().front().level, LogLevel::debug);

    put(resources() / "ru.ngram.bin", russian(-4));
    EXPECT_FALSE(model.table("ru-RU")) << "a table placed later takes effect at the next start";
    EXPECT_EQ(log.sink().messages().size(), 1u);

    CharacterNGramModel nextStart(resources(), user());
    EXPECT_TRUE(nextStart.table("ru"));
}

// The user's file carries a "v1" in its name, which the bundled one does not.
TEST_F(CharacterNGramModelTest, UserFolderIsTheSecondCandidateOfTheOrdinaryKind) {
    put(user() / "ru.ngram.v1.bin", russian(-3));
    const auto table = model.table("ru");
    ASSERT_TRUE(table);
    EXPECT_DOUBLE_EQ(table->floorLogProb, -3);
    EXPECT_TRUE(log.sink().contains("ngram: loaded table for ru from ru.ngram.v1.bin"));
}

TEST_F(CharacterNGramModelTest, BundledTableWinsOverTheUserOne) {
    put(resources() / "ru.ngram.bin", russian(-1));
    put(user() / "ru.ngram.v1.bin", russian(-3));
    EXPECT_DOUBLE_EQ(model.table("ru")->floorLogProb, -1);
}

// A bundled file that exists but is rejected counts as missing and does not end the search.
TEST_F(CharacterNGramModelTest, RejectedBundledTableFallsBackToTheUserOne) {
    put(resources() / "en.ngram.bin", NGramTableBytes::table(27, -1, {}));
    put(user() / "en.ngram.v1.bin", english(-3));
    const auto table = model.table("en");
    ASSERT_TRUE(table);
    EXPECT_DOUBLE_EQ(table->floorLogProb, -3);
}

TEST_F(CharacterNGramModelTest, RejectedCandidatesEverywhereCacheTheAbsence) {
    put(resources() / "en.ngram.bin", NGramTableBytes::table(27, -1, {}));
    // Four bytes, too short to be a table, so both candidates are rejected and the absence is kept
    // even after a good file replaces this one.
    put(user() / "en.ngram.v1.bin", "1GNF");
    EXPECT_FALSE(model.table("en"));
    put(user() / "en.ngram.v1.bin", english(-3));
    EXPECT_FALSE(model.table("en"));
    EXPECT_EQ(log.sink().count("ngram: no table for en, using heuristics"), 1u);
}

TEST_F(CharacterNGramModelTest, NoUserFolderMeansOnlyTheBundle) {
    put(user() / "en.ngram.v1.bin", english(-3));
    CharacterNGramModel withoutUserFolder(resources(), std::nullopt);
    EXPECT_FALSE(withoutUserFolder.table("en"));
}

// The two kinds are remembered apart: asking for the rich table first does not change what table()
// returns.
TEST_F(CharacterNGramModelTest, RichTableIsPreferred) {
    put(resources() / "en.ngram.bin", english(-4));
    put(resources() / "en.rich.ngram.bin", english(-2));
    EXPECT_DOUBLE_EQ(model.richTable("en")->floorLogProb, -2);
    EXPECT_DOUBLE_EQ(model.table("en")->floorLogProb, -4);
    EXPECT_TRUE(log.sink().contains("ngram: loaded table for en from en.rich.ngram.bin"));
}

// Neither spelling of a rich file name is looked for in the user folder. The search goes on to the
// ordinary kind, which does have a user candidate, hence -3 and not -2.
TEST_F(CharacterNGramModelTest, RichTableHasNoUserCandidate) {
    put(user() / "en.rich.ngram.v1.bin", english(-2));
    put(user() / "en.rich.ngram.bin", english(-2));
    put(user() / "en.ngram.v1.bin", english(-3));
    EXPECT_DOUBLE_EQ(model.richTable("en")->floorLogProb, -3) << "the ordinary table stands in";
}

TEST_F(CharacterNGramModelTest, OrdinaryTableStandsInForAMissingRichOneAndIsCachedAsRich) {
    put(resources() / "en.ngram.bin", english(-4));
    const auto rich = model.richTable("en-US");
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich, model.table("en")) << "the same table";

    // Swapping the files on disk would change the answer of a fresh search. The log still holds
    // just the two messages of the first call, the missing rich table and the ordinary one loaded.
    fs::remove(resources() / "en.ngram.bin");
    put(resources() / "en.rich.ngram.bin", english(-2));
    EXPECT_EQ(model.richTable("en"), rich) << "richCache keeps the stand-in";
    EXPECT_EQ(log.sink().messages(), (std::vector<std::string>{"ngram: no table for en, using heuristics",
                                                               "ngram: loaded table for en from en.ngram.bin"}));
}

// The rich lookup misses, falls back to the ordinary one and misses again, which makes two
// messages. The table() call after it is answered from what was remembered and adds none.
TEST_F(CharacterNGramModelTest, NoTableOfEitherKind) {
    EXPECT_FALSE(model.richTable("ru"));
    EXPECT_FALSE(model.table("ru"));
    EXPECT_EQ(log.sink().count("ngram: no table for ru, using heuristics"), 2u) << "once per kind";
}

// A folder under the expected name exists but cannot be read as a table, so the user's file is
// tried next.
TEST_F(CharacterNGramModelTest, AFolderWhereAFileShouldBeIsSkipped) {
    fs::create_directories(resources() / "en.ngram.bin");
    put(user() / "en.ngram.v1.bin", english(-3));
    EXPECT_DOUBLE_EQ(model.table("en")->floorLogProb, -3);
}

// Odd threads ask for the ordinary English table and even ones for the rich Russian one, so first
// loads of both kinds can overlap.
TEST_F(CharacterNGramModelTest, ManyThreadsGetTheSameAnswer) {
    put(resources() / "en.ngram.bin", english(-4));
    put(resources() / "ru.rich.ngram.bin", russian(-2));
    std::vector<std::thread> threads;
    std::vector<double> floors(8);
    for (std::size_t i = 0; i < floors.size(); ++i) {
        threads.emplace_back([&, i] {
            const auto table = i % 2 ? model.table("en") : model.richTable("ru");
            // Each thread writes its own element, so the vector needs no lock, and it is read only
            // after the joins. 0 stands for a missing table and differs from both expected floors.
            floors[i] = table ? table->floorLogProb : 0;
        });
    }
    for (auto& thread : threads) thread.join();
    for (std::size_t i = 0; i < floors.size(); ++i) EXPECT_DOUBLE_EQ(floors[i], i % 2 ? -4 : -2);
}

}  // namespace
}  // namespace tessora
