/*
 * Casts layout votes for an application and checks when one layout becomes preferred, how counts
 * are cut back and what reaches the preferences file. The fixture pairs a file-backed store with a
 * memory built on it; restart() rebuilds both, so what a test sees next came from disk.
 * startWith() plants a stored value first, and stored() reads it back. A reference returned by
 * restart() or startWith() dies at the next call of either.
 */
#include "data/AppLayoutMemory.h"
#include "data/PreferenceKeys.h"
#include "support/FilePreferencesStore.h"
#include "support/MemoryPreferencesStore.h"

#include "TemporaryXdgHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tessora {
namespace {

using nlohmann::json;
using Counts = AppLayoutMemory::Counts;

constexpr const char* editor = "org.example.Editor";

// Votes kept in the program's preferences file under a temporary XDG home.
class AppLayoutMemoryTest : public test::TemporaryXdgHome {
protected:
    // A restart: the preferences and the memory read the file afresh.
    AppLayoutMemory& restart() {
        // The memory is built on the store, so it goes first. The old store is gone before the new
        // one opens, so its last writes are in the file that is read.
        memory.reset();
        preferences.reset();
        preferences = std::make_unique<FilePreferencesStore>(XdgPaths::preferencesFile());
        memory = std::make_unique<AppLayoutMemory>(*preferences);
        return *memory;
    }
    AppLayoutMemory& startWith(const json& stored) {
        memory.reset();
        preferences.reset();  // its last writes must not land on the file written next
        writeFile(XdgPaths::preferencesFile(), json({{"appLayoutMemory", stored}}).dump());
        return restart();
    }
    // Each character is one vote: "AAAB" gives A three votes and B one.
    static void vote(AppLayoutMemory& memory, const std::string& layouts) {
        for (const char layout : layouts) memory.recordVote(std::string(1, layout), editor);
    }
    json stored() const {
        // A vote can return before its write is done, so the file is read after the wait. Without
        // a file the result is null.
        if (preferences) preferences->waitForPendingWrites();
        const json file = json::parse(readFile(XdgPaths::preferencesFile()).value_or("{}"), nullptr, false);
        return file.value("appLayoutMemory", json());
    }

    std::unique_ptr<FilePreferencesStore> preferences;
    std::unique_ptr<AppLayoutMemory> memory;
};

TEST_F(AppLayoutMemoryTest, ALayoutIsRememberedWithSeventyPercentOfAtLeastFourVotes) {
    // Three votes are unanimous but below the minimum of four. Six of nine are 66.7 percent and
    // fall short; seven of ten suffice, whether the other three go to one layout or to two.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"", std::nullopt},
        {"AAA", std::nullopt},
        {"AAAA", "A"},
        {"AAAAAAABBB", "A"},  // 0.7 exactly
        {"AAAAAABBB", std::nullopt},
        {"AABB", std::nullopt},
        {"AAAAAAAAAAAAAABBBBBB", "A"},
        {"AAAAAAABBC", "A"},
        {"ABBBBBBBCC", "B"},
    };
    for (const auto& [votes, expected] : cases) {
        SCOPED_TRACE(votes);
        MemoryPreferencesStore store;
        AppLayoutMemory memory(store);
        vote(memory, votes);
        EXPECT_EQ(memory.preferredLayout(editor), expected);
        EXPECT_EQ(memory.preferredLayout("org.example.Other"), std::nullopt);
    }
}

TEST_F(AppLayoutMemoryTest, CountsAreHalvedWhenTheTotalReachesFortyOne) {
    struct Case {
        json before;
        char vote;
        Counts after;
    };
    // The vote counts before the total is tested: 30+1+10 is 41 and gives 15 and 5, while 29+1+10
    // is 40 and stays. Halves round down but not below one, so 37, 2, 1, 1 becomes 18, 1, 1, 1.
    // One vote halves once, even if 50 and 1 remain.
    const Case cases[] = {
        {{{"A", 30}, {"B", 10}}, 'A', {{"A", 15}, {"B", 5}}},
        {{{"A", 40}, {"B", 1}}, 'B', {{"A", 20}, {"B", 1}}},
        {{{"A", 37}, {"B", 2}, {"C", 1}}, 'D', {{"A", 18}, {"B", 1}, {"C", 1}, {"D", 1}}},
        {{{"A", 29}, {"B", 10}}, 'A', {{"A", 30}, {"B", 10}}},
        {{{"A", 100}}, 'B', {{"A", 50}, {"B", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.dump());
        auto& memory = startWith({{editor, c.before}});
        vote(memory, std::string(1, c.vote));
        EXPECT_EQ(memory.votes().at(editor), c.after);
        EXPECT_EQ(stored(), json({{editor, c.after}}));
    }
}

TEST_F(AppLayoutMemoryTest, EveryVoteIsWrittenAndReadBackAfterARestart) {
    auto& memory = restart();
    vote(memory, "AAAB");
    memory.recordVote("xkb:ru", "org.example.Mail");
    EXPECT_EQ(stored(), json({{editor, {{"A", 3}, {"B", 1}}}, {"org.example.Mail", {{"xkb:ru", 1}}}}));

    // Held by value, because restart() destroys the memory that the reference above points to.
    const auto before = memory.votes();
    auto& restarted = restart();
    EXPECT_EQ(restarted.votes(), before);
    vote(restarted, "B");
    EXPECT_EQ(restarted.preferredLayout(editor), std::nullopt) << "3 of 5 is no majority";
    vote(restarted, "AAA");
    EXPECT_EQ(restart().preferredLayout(editor), "A");
}

// One application's damaged votes cost neither the others nor themselves: they are not
// read, and stay stored as they are while other applications vote.
TEST_F(AppLayoutMemoryTest, AnApplicationWithDamagedVotesIsSkippedAndKept) {
    // In the first three values Mail is damaged and the editor's nine votes are readable; in the
    // others the editor is the damaged one. Text, fractions, booleans, null and numbers beyond the
    // signed 64-bit range are no counts.
    const json damaged[] = {
        {{editor, {{"A", 9}}}, {"org.example.Mail", {{"A", "4"}}}},
        {{editor, {{"A", 9}}}, {"org.example.Mail", {"A", "B"}}},
        {{editor, {{"A", 9}}}, {"org.example.Mail", 4}},
        {{editor, {{"A", 4.5}}}},
        {{editor, {{"A", true}}}},
        {{editor, {{"A", std::numeric_limits<std::uint64_t>::max()}}}},
        {{editor, {{"A", nullptr}}}},
    };
    for (const auto& value : damaged) {
        SCOPED_TRACE(value.dump());
        auto& memory = startWith(value);
        const bool editorReadable = value.contains("org.example.Mail");
        EXPECT_EQ(memory.votes().contains(editor), editorReadable);
        EXPECT_FALSE(memory.votes().contains("org.example.Mail"));
        EXPECT_EQ(stored(), value);

        memory.recordVote("B", "org.example.Chat");
        json expected = value;
        expected["org.example.Chat"] = {{"B", 1}};
        EXPECT_EQ(stored(), expected);
    }
}

TEST_F(AppLayoutMemoryTest, OtherDamageReadsAsNoVotes) {
    const std::string files[] = {
        R"({"appLayoutMemory": "org.example.Editor"})",
        R"({"appLayoutMemory": [{"A": 5}]})",
        R"({"appLayoutMemory": {"org.example.Editor": {"A": 5)",  // half-written
    };
    for (const auto& contents : files) {
        SCOPED_TRACE(contents);
        writeFile(XdgPaths::preferencesFile(), contents);
        auto& memory = restart();
        EXPECT_TRUE(memory.votes().empty());
        vote(memory, "A");
        EXPECT_EQ(stored(), json({{editor, {{"A", 1}}}}));
    }
}

// Counts edited by hand can be as large as the type allows; a vote must not overflow.
TEST_F(AppLayoutMemoryTest, HugeStoredCountsDoNotOverflow) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    auto& memory = startWith({{editor, {{"A", most}, {"B", most}}}});
    EXPECT_EQ(memory.preferredLayout(editor), std::nullopt);
    vote(memory, "A");
    // 2^63-1 halved and rounded down is 2^62-1. The new vote for A leaves no trace, as its count
    // was already at the top of the type.
    EXPECT_EQ(memory.votes().at(editor), (Counts{{"A", most / 2}, {"B", most / 2}}));
    EXPECT_EQ(startWith({{editor, {{"A", most}}}}).preferredLayout(editor), "A");
}

}  // namespace
}  // namespace tessora
