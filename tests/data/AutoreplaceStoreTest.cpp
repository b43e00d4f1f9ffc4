/*
 * Checks the store of autoreplace rules: which rule answers a typed word, which rules are refused,
 * and what JSON reaches the disk. The fixture's tests run under a temporary XDG home and compare
 * lookups, observer calls, log lines and the file's contents; opening a second store on the same
 * path plays the part of a restart. A store given an empty path keeps its rules in memory, which
 * also serves the test that looks rules up on one thread while another changes them. The last test
 * covers the text form of the rule ids.
 */
#include "data/AutoreplaceStore.h"
#include "support/CaptureLogSink.h"

#include "TemporaryXdgHome.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace tessora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// In upper case, as Uuid::string() writes it, so output can be compared with it directly even
// where a test feeds in the lower-case spelling.
constexpr const char* mailID = "0F8E1C2A-3B4D-4E5F-8A9B-0C1D2E3F4A5B";

// What a test says about a rule; the id is absent because add() makes it. The defaults let {"btw",
// "by the way"} stand for an enabled rule that ignores case.
struct Draft {
    std::string trigger;
    std::string replacement;
    bool caseSensitive = false;
    bool enabled = true;
};

// The rules file where the program keeps it, under a temporary XDG home.
class AutoreplaceStoreTest : public test::TemporaryXdgHome {
protected:
    fs::path file = XdgPaths::applicationData() / "autoreplace.json";

    // The constructor reads the file, so each call sees what earlier stores have written by then.
    std::unique_ptr<AutoreplaceStore> open() { return std::make_unique<AutoreplaceStore>(file); }

    // Rules added in order, the disabled ones switched off afterwards.
    std::unique_ptr<AutoreplaceStore> storeWith(const std::vector<Draft>& drafts) {
        auto store = open();
        for (const auto& draft : drafts) store->add(draft.trigger, draft.replacement, draft.caseSensitive);
        // add() takes no enabled flag, so disabling is a second step through update(). Rule i
        // belongs to draft i only while add() accepts every draft, so drafts need a usable trigger
        // and replacement.
        for (std::size_t i = 0; i < drafts.size(); ++i) {
            if (drafts[i].enabled) continue;
            AutoreplaceRule rule = store->rules()[i];
            rule.enabled = false;
            store->update(rule);
        }
        return store;
    }

    // Reduces a lookup to its text, with nullopt when no rule fires, so that one comparison covers
    // both outcomes.
    static std::optional<std::string> replacement(const AutoreplaceStore& store, std::string_view word) {
        const auto rule = store.rule(word);
        return rule ? std::optional(rule->replacement) : std::nullopt;
    }

    // A missing file reads as JSON null, whose size is 0, and malformed text as a discarded value
    // instead of an exception, so either shows up as a failed expectation.
    json onDisk() const { return json::parse(readFile(file).value_or("null"), nullptr, false); }

    ScopedLogCapture log;
};

// Rules share a key when their triggers fold to the same lower case, and the last one added owns
// it. Its own switches are then applied with no fallback: after "brb" and a case-sensitive "BRB",
// the word "brb" reaches the second rule, differs in case and gets nothing, though the first would
// have matched.
TEST_F(AutoreplaceStoreTest, TheLastRuleOfEachLowerCasedTriggerDecides) {
    struct Case {
        std::string name;
        std::vector<Draft> rules;
        std::vector<std::pair<std::string, std::optional<std::string>>> words;
    };
    // In the last case é is written both as one code point, U+00E9, and as e followed by U+0301.
    // The two match even under a case-sensitive rule, so spelling is normalised before case is
    // compared.
    const Case cases[] = {
        {"any case", {{"btw", "by the way"}}, {{"btw", "by the way"}, {"BTW", "by the way"}, {"Btw", "by the way"},
                                                {"btww", std::nullopt}, {"bt", std::nullopt}}},
        {"a later case-sensitive rule owns the key",
         {{"brb", "be right back"}, {"BRB", "BE RIGHT BACK", true}},
         {{"BRB", "BE RIGHT BACK"}, {"brb", std::nullopt}, {"Brb", std::nullopt}}},
        {"a later disabled rule silences an earlier one",
         {{"omw", "on my way"}, {"OMW", "ON MY WAY", false, false}},
         {{"omw", std::nullopt}, {"OMW", std::nullopt}}},
        {"case-sensitive Cyrillic", {{"Мск", "Москва", true}},
         {{"Мск", "Москва"}, {"мск", std::nullopt}, {"МСК", std::nullopt}}},
        {"Cyrillic folds as Latin does", {{"спс", "спасибо"}}, {{"СПС", "спасибо"}, {"Спс", "спасибо"}}},
        {"canonically equivalent spellings",
         {{"caf\u00E9", "coffee", true}, {"e\u0301t\u00E9", "summer"}},
         {{"cafe\u0301", "coffee"}, {"\u00C9T\u00C9", "summer"}, {"E\u0301TE\u0301", "summer"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the store would load the previous case's rules and they could answer for this
        // one.
        fs::remove(file);
        const auto store = storeWith(c.rules);
        for (const auto& [word, expected] : c.words) EXPECT_EQ(replacement(*store, word), expected) << word;
    }
}

TEST_F(AutoreplaceStoreTest, AddTrimsTheTriggerAndWritesCompactOrderedJson) {
    auto store = open();
    std::vector<std::size_t> heard;
    // Hears the full rule list after each change. Registering makes no call of its own, or the
    // sizes below would not be exactly 1 and 2.
    store->addObserver([&](const AutoreplaceStore::Rules& rules) { heard.push_back(rules.size()); });

    store->add(" \t omw\n", "on my way", false);
    store->add("sig", "  ", true);

    ASSERT_EQ(store->rules().size(), 2u);
    const AutoreplaceRule& first = store->rules()[0];
    EXPECT_EQ(first.trigger, "omw");
    EXPECT_EQ(store->rules()[1].replacement, "  ") << "a replacement of spaces is kept as entered";
    EXPECT_TRUE(first.enabled);
    EXPECT_NE(first.id, store->rules()[1].id);
    const std::string id = first.id.string();
    // The fixed 4 and the digit from 8, 9, A or B are the version and variant marks of a random
    // UUID.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << id;
    // Compared as text, since parsing would hide what is tested here: the order of the members and
    // the absence of whitespace.
    EXPECT_EQ(readFile(file).value_or(""),
              R"([{"id":")" + id + R"(","trigger":"omw","replacement":"on my way","caseSensitive":false,)"
                  R"("enabled":true},{"id":")" + store->rules()[1].id.string() +
                  R"(","trigger":"sig","replacement":"  ","caseSensitive":true,"enabled":true}])");
    EXPECT_EQ(heard, (std::vector<std::size_t>{1, 2}));
}

// The trigger is judged after trimming, so blanks count as empty, while the replacement is judged
// as entered. A refused rule causes neither a notice nor a write, hence no file.
TEST_F(AutoreplaceStoreTest, AddIgnoresAnEmptyTriggerOrReplacement) {
    auto store = open();
    int notices = 0;
    store->addObserver([&](const AutoreplaceStore::Rules&) { ++notices; });
    store->add("   ", "spaces", false);
    store->add("\n", "line break", false);
    store->add("omw", "", false);
    EXPECT_TRUE(store->rules().empty());
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(fs::exists(file));
}

// Typed, a control character goes to the application as a key: Backspace and Delete erase
// the user's text, Return and Tab send it or leave the field, Escape closes the dialog.
TEST_F(AutoreplaceStoreTest, AReplacementWithAControlCharacterIsRefusedAndNeverFires) {
    // Covers the ASCII controls, DEL and U+0085, which takes two bytes in UTF-8 and so needs a
    // check by code point. The NUL is appended separately because a plain literal would end there
    // when converted to a string.
    const std::string refused[] = {"be\bright", "tab\there", "two\nlines", "cr\r", "esc\x1B", "del\x7F",
                                   "nul" + std::string(1, '\0'), "next line\u0085", "\x01"};
    auto store = open();
    for (const std::string& replacement : refused) {
        SCOPED_TRACE(json(replacement).dump());
        EXPECT_FALSE(store->add("brb", replacement, false));
    }
    EXPECT_TRUE(store->rules().empty());
    EXPECT_FALSE(fs::exists(file));

    // A joiner, a no-break space, a line separator and a soft hyphen are invisible or blank but
    // are not control characters. Reusing the trigger "ok" is fine, as add() accepts duplicates.
    const std::string typeable[] = {"\U0001F468\u200D\U0001F469", "no\u00A0break", "\u2028", "soft\u00ADhyphen"};
    for (const std::string& replacement : typeable) EXPECT_TRUE(store->add("ok", replacement, false)) << json(replacement);

    // A file written by hand, or by a release that took them, keeps such a rule, listed but silent.
    json rules = json::array();
    // The array's size before each push numbers the triggers, x0 to x8 for the nine texts, so the
    // loop further down can look each one up by index.
    for (const std::string& replacement : refused) {
        rules.push_back({{"id", Uuid::random()->string()}, {"trigger", "x" + std::to_string(rules.size())},
                         {"replacement", replacement}, {"caseSensitive", false}, {"enabled", true}});
    }
    rules.push_back({{"id", mailID}, {"trigger", "omw"}, {"replacement", "on my way"}, {"caseSensitive", false},
                     {"enabled", true}});
    writeFile(file, rules.dump());
    auto reopened = open();
    ASSERT_EQ(reopened->rules().size(), std::size(refused) + 1);
    // Such rules count in rules() but rule() does not return them; the ordinary rule after them
    // still fires.
    for (std::size_t i = 0; i < std::size(refused); ++i) EXPECT_FALSE(reopened->rule("x" + std::to_string(i))) << i;
    EXPECT_EQ(replacement(*reopened, "omw"), "on my way");
}

TEST_F(AutoreplaceStoreTest, RulesSurviveARestartExactly) {
    {
        auto store = open();
        // The backslash and quotes need escaping in JSON, and the text below goes beyond ASCII, so
        // both paths through the writer and reader are exercised.
        store->add("addr", "10 Main St. \\ Springfield \"IL\"", true);
        store->add("ты", "ты \u2014 \U0001F600", false);
    }
    // Drops what the first store logged, so the exact list expected below holds the reload's line
    // alone.
    log.sink().clear();
    const auto before = readFile(file);
    auto reopened = open();

    ASSERT_EQ(reopened->rules().size(), 2u);
    EXPECT_EQ(reopened->rules()[0].replacement, "10 Main St. \\ Springfield \"IL\"");
    EXPECT_TRUE(reopened->rules()[0].caseSensitive);
    EXPECT_EQ(replacement(*reopened, "ТЫ"), "ты \u2014 \U0001F600");
    EXPECT_EQ(log.sink().messages(), std::vector<std::string>{"autoreplace: loaded 2 rules"});
    EXPECT_EQ(log.sink().records()[0].level, LogLevel::debug);
    EXPECT_EQ(readFile(file), before) << "loading writes nothing";
}

TEST_F(AutoreplaceStoreTest, MissingFileGivesNoRulesAndNoLogLine) {
    auto store = open();
    EXPECT_TRUE(store->rules().empty());
    EXPECT_TRUE(log.sink().messages().empty());
    EXPECT_TRUE(fs::is_directory(XdgPaths::applicationData())) << "the folder is made ready";
    EXPECT_FALSE(fs::exists(file));
}

// A rule the program cannot use (from a newer release, or edited by hand) costs neither the
// others nor itself: the rest loads, and it stays in the file, inactive.
TEST_F(AutoreplaceStoreTest, ARuleThatDoesNotDecodeIsKeptAndTheOthersLoad) {
    const json good = {{"id", mailID}, {"trigger", "brb"}, {"replacement", "be right back"},
                       {"caseSensitive", false}, {"enabled", true}};
    // Copies the good rule and spoils one member, so each fault has a single cause.
    const auto with = [&](const char* key, const json& value) {
        json rule = good;
        rule[key] = value;
        return rule;
    };
    json withoutEnabled = good;
    withoutEnabled.erase("enabled");

    // A missing member, wrong types, ids that are not hyphenated UUIDs, a null trigger, and an
    // element that is not an object at all.
    const json faults[] = {withoutEnabled,           with("caseSensitive", "no"),
                           with("id", "not-a-uuid"), with("id", "0F8E1C2A3B4D4E5F8A9B0C1D2E3F4A5B"),
                           with("id", 42),           with("trigger", nullptr),
                           7};
    for (const json& fault : faults) {
        SCOPED_TRACE(fault.dump());
        // The fault comes first, so the good rule loads only if reading goes on past it.
        writeFile(file, json::array({fault, good}).dump());
        log.sink().clear();
        auto store = open();
        EXPECT_EQ(store->rules().size(), 1u);
        EXPECT_TRUE(store->rule("brb"));
        EXPECT_TRUE(log.sink().contains("1 rules"));

        // Loading does not write, so a change is needed to see what is kept. The file then has
        // three elements although rules() lists two: the fault in its old place, "brb" and "omw".
        store->add("omw", "on my way", false);
        ASSERT_EQ(onDisk().size(), 3u);
        EXPECT_EQ(onDisk()[0], fault) << "kept as it was";
        EXPECT_EQ(onDisk()[1]["trigger"], "brb");
        EXPECT_EQ(onDisk()[2]["trigger"], "omw");
    }
}

TEST_F(AutoreplaceStoreTest, ReaderTakesMembersInAnyOrderAndIgnoresUnknownOnes) {
    writeFile(file, R"([{"enabled":false,"note":"old","caseSensitive":true,"replacement":"be right back",)"
                    R"("trigger":"brb","id":"0f8e1c2a-3b4d-4e5f-8a9b-0c1d2e3f4a5b"}])");
    auto store = open();
    ASSERT_EQ(store->rules().size(), 1u);
    AutoreplaceRule rule = store->rules()[0];
    // The id was lower case in the file and still equals the parsed upper-case one, because ids
    // compare by value.
    EXPECT_EQ(rule, (AutoreplaceRule{*Uuid::parse(mailID), "brb", "be right back", true, false}));

    rule.enabled = true;
    store->update(rule);
    // The rewrite holds the known members only: "note" is gone and the id is now in upper case.
    EXPECT_EQ(onDisk(), json::parse(std::string(R"([{"id":")") + mailID +
                                    R"(","trigger":"brb","replacement":"be right back","caseSensitive":true,)"
                                    R"("enabled":true}])"));
    EXPECT_EQ(replacement(*store, "brb"), "be right back");
}

TEST_F(AutoreplaceStoreTest, UpdateReplacesTheRuleWithItsIdOrDoesNothing) {
    auto store = storeWith({{"brb", "be right back"}, {"omw", "on my way"}});
    int notices = 0;
    store->addObserver([&](const AutoreplaceStore::Rules&) { ++notices; });

    // An edited copy keeps its id, which is how update() finds the rule to replace; the trigger
    // itself may change, and lookups then follow the new one.
    AutoreplaceRule edited = store->rules()[0];
    edited.trigger = "brbr";
    edited.caseSensitive = true;
    store->update(edited);
    EXPECT_EQ(store->rules()[0], edited);
    EXPECT_EQ(replacement(*store, "brb"), std::nullopt);
    EXPECT_EQ(replacement(*store, "brbr"), "be right back");
    EXPECT_EQ(onDisk()[0]["trigger"], "brbr");

    // With the file gone, any write would bring it back, so its absence below shows that an
    // unknown id writes nothing. The single notice is from the first update.
    fs::remove(file);
    AutoreplaceRule stranger = edited;
    stranger.id = *Uuid::random();
    store->update(stranger);
    EXPECT_EQ(store->rules().size(), 2u);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(AutoreplaceStoreTest, RemoveDropsTheRuleAndRewritesEvenWhenNothingMatched) {
    auto store = storeWith({{"brb", "be right back"}, {"omw", "on my way"}, {"ty", "thank you"}});
    store->remove(store->rules()[1].id);
    EXPECT_EQ(onDisk().size(), 2u);
    EXPECT_EQ(onDisk()[1]["trigger"], "ty");
    EXPECT_EQ(store->rule("omw"), std::nullopt);

    // The same device with the opposite result: remove() writes the file again even though no rule
    // has this id.
    fs::remove(file);
    store->remove(*Uuid::random());
    EXPECT_EQ(onDisk().size(), 2u);

    // Two rules are left, "brb" and "ty", and each call takes the first. An empty list is saved as
    // [] and the file stays.
    store->remove(store->rules()[0].id);
    store->remove(store->rules()[0].id);
    EXPECT_EQ(readFile(file), "[]");
}

TEST_F(AutoreplaceStoreTest, AFailedWriteKeepsTheRulesInMemory) {
    const fs::path folder = file.parent_path();
    // A regular file in the folder's place makes writing fail even for root, whom permission bits
    // would not stop.
    fs::remove_all(folder);
    writeFile(folder, "");  // a file where the folder belongs: nothing can be written
    auto store = open();
    store->add("brb", "be right back", false);
    EXPECT_EQ(replacement(*store, "brb"), "be right back");
    EXPECT_TRUE(fs::is_regular_file(folder));

    // Once the path is free, the store makes the folder again and saves the whole list, including
    // the rule whose write had failed.
    fs::remove(folder);
    store->add("omw", "on my way", false);
    EXPECT_EQ(onDisk().size(), 2u) << "the next change writes every rule";
}

TEST_F(AutoreplaceStoreTest, WithoutAFileTheRulesLiveInMemory) {
    AutoreplaceStore store{fs::path()};
    store.add("brb", "be right back", false);
    EXPECT_EQ(replacement(store, "BRB"), "be right back");
    // An empty path also skips preparing the data folder, which a store with a file does on
    // opening.
    EXPECT_FALSE(fs::exists(XdgPaths::applicationData()));
}

// Lookups come from the event path while the settings change the rules on the main thread.
TEST(AutoreplaceStoreLookupTest, LookupsOnAnotherThreadSeeWholeRules) {
    AutoreplaceStore store{fs::path()};
    store.add("brb", "be right back", false);
    std::atomic<bool> done = false;
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        while (!done) {
            const auto rule = store.rule("brb");
            // The writer switches between exactly these two texts, so a missing rule or any other
            // text means the reader saw a change half made.
            if (!rule || (rule->replacement != "be right back" && rule->replacement != "be right back!")) ++torn;
        }
    });
    // Even rounds add the exclamation mark and odd ones take it off. The extra rule each round
    // makes the list grow under the reader; it goes to the end, so index 0 stays "brb".
    for (int i = 0; i < 150; ++i) {
        AutoreplaceRule rule = store.rules()[0];
        rule.replacement = i % 2 == 0 ? "be right back!" : "be right back";
        store.update(rule);
        store.add(fmt::format("x{}", i), "y", false);
    }
    // Has to come before join(), as the reader loops until it sees the flag.
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

TEST(UuidTest, ReadsAndWritesTheHyphenatedForm) {
    const auto uuid = Uuid::parse("0f8e1c2a-3B4D-4e5f-8A9B-0c1d2e3f4a5b");
    ASSERT_TRUE(uuid);
    EXPECT_EQ(uuid->string(), mailID);
    // Bytes are in the order of the text: the first pair of digits is byte 0, the last is byte 15.
    EXPECT_EQ(uuid->bytes()[0], 0x0F);
    EXPECT_EQ(uuid->bytes()[15], 0x5B);
    // The last two texts have the full 36 characters, and the final one even the right number of
    // digits and hyphens, so only a check of each position rejects them.
    for (const char* text : {"", "0F8E1C2A3B4D4E5F8A9B0C1D2E3F4A5B", "0F8E1C2A-3B4D-4E5F-8A9B-0C1D2E3F4A5",
                             "0F8E1C2A-3B4D-4E5F-8A9B-0C1D2E3F4A5BC", "0F8E1C2A-3B4D-4E5F-8A9B_0C1D2E3F4A5B",
                             "0F8E1C2A-3B4D-4E5F-8A9G-0C1D2E3F4A5B", "{F8E1C2A-3B4D-4E5F-8A9B-0C1D2E3F4A5}",
                             "0F8E1C2A--3B4D-4E5F-8A9B0C1D2E3F4A5B"}) {
        EXPECT_EQ(Uuid::parse(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace tessora
