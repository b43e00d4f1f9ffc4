/*
 * Checks the preference stores at three levels. Two small subclasses catch what the base class
 * passes to persist, one as JSON copies and one as the shared snapshots, so the rules for reading,
 * defaults and change detection are tested without a disk. A memory store gets a brief check. The
 * file store is then tested through real files in a temporary folder: its writes happen later than
 * the setters, so a test waits for them or destroys the store before it looks at the disk.
 */
#include "support/AtomicFile.h"
#include "support/CaptureLogSink.h"
#include "support/FilePreferencesStore.h"
#include "support/MemoryPreferencesStore.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessora {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// Remembers every state it was asked to persist.
class RecordingStore : public PreferencesStore {
public:
    // The stored values go in through load and not through the setters, so persisted is still
    // empty when a test starts and counts only what the test itself changes.
    explicit RecordingStore(json stored = json::object()) {
        Values values;
        for (auto& [key, value] : stored.items()) values.emplace(key, std::make_shared<const json>(value));
        load(std::move(values));
    }
    // One object for each persist call, oldest first; back() is the state last handed over.
    std::vector<json> persisted;

protected:
    // Each call receives the full set of values, not just the changed key. They are copied out of
    // their shared pointers, so a recorded state cannot change later.
    void persist(const Values& values, std::string_view) override {
        json& state = persisted.emplace_back(json::object());
        for (const auto& [key, value] : values) state[key] = *value;
    }
};

// Each row stores one JSON value and asks for it through all five getters. The getter of its own
// kind returns it; the others give false, 0 or nullopt, with no conversion between kinds.
TEST(PreferencesStore, ReadsAnswerOnlyTheirOwnKind) {
    struct Case {
        json value;
        bool flag;
        std::int64_t integer;
        std::optional<std::string> string;
        std::optional<Strings> strings;
        std::optional<json> dictionary;
    };
    // In the optional columns {} means no answer, while Strings{} and json::object() mean an
    // answer that is empty. An empty array is thus still a string array, but one number among the
    // strings disqualifies the whole array. A float is not an integer even when whole, as 1.0
    // shows. An unsigned 42 reads as 42, but 2^63 is one more than the largest signed value and
    // reads as 0 instead of wrapping round to a negative number.
    const Case cases[] = {
        {true, true, 0, {}, {}, {}},
        {false, false, 0, {}, {}, {}},
        {-7, false, -7, {}, {}, {}},
        {std::uint64_t{42}, false, 42, {}, {}, {}},
        {std::uint64_t{1} << 63, false, 0, {}, {}, {}},  // past the signed range
        {2.5, false, 0, {}, {}, {}},
        {1.0, false, 0, {}, {}, {}},
        {"yes", false, 0, "yes", {}, {}},
        {json::array(), false, 0, {}, Strings{}, {}},
        {{"a", "b"}, false, 0, {}, Strings{"a", "b"}, {}},
        {json::array({"a", 1}), false, 0, {}, {}, {}},
        {json::object(), false, 0, {}, {}, json::object()},
        {{{"k", 1}}, false, 0, {}, {}, json{{"k", 1}}},
        {nullptr, false, 0, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        RecordingStore store(json{{"key", c.value}});
        EXPECT_EQ(store.boolValue("key"), c.flag);
        EXPECT_EQ(store.integer("key"), c.integer);
        EXPECT_EQ(store.string("key"), c.string);
        EXPECT_EQ(store.stringArray("key"), c.strings);
        EXPECT_EQ(store.dictionary("key"), c.dictionary);

        // A key that is not there, with no default registered, gives the same empty answers as a
        // value of the wrong kind.
        EXPECT_FALSE(store.boolValue("absent"));
        EXPECT_EQ(store.integer("absent"), 0);
        EXPECT_EQ(store.string("absent"), std::nullopt);
        EXPECT_EQ(store.stringArray("absent"), std::nullopt);
        EXPECT_EQ(store.dictionary("absent"), std::nullopt);
    }
}

// Defaults live beside the stored values: they answer reads, but hasStoredValue does not see them
// and registering one persists nothing.
TEST(PreferencesStore, StoredValuesWinOverDefaultsWhichAreNeverPersisted) {
    RecordingStore store;
    store.registerDefault("enabled", true);
    store.registerDefault("limit", 5);
    EXPECT_TRUE(store.boolValue("enabled"));
    EXPECT_FALSE(store.hasStoredValue("enabled"));
    EXPECT_TRUE(store.persisted.empty());

    // A stored false has to beat a default of true, so the store must tell a stored false from a
    // missing value.
    store.setBool("enabled", false);
    EXPECT_FALSE(store.boolValue("enabled"));
    store.setInteger("limit", 9);
    EXPECT_EQ(store.integer("limit"), 9);

    // Removing the stored 9 uncovers the default 5 again, and the last persisted state holds
    // neither number.
    store.remove("limit");
    EXPECT_EQ(store.integer("limit"), 5);
    EXPECT_FALSE(store.hasStoredValue("limit"));
    EXPECT_EQ(store.persisted.back(), json({{"enabled", false}}));
}

// A hand-edited "yes" must not turn a feature off: a value of another kind reads as the
// default, is logged once, and stays in the file as the user wrote it.
TEST(PreferencesStore, AValueOfAnotherKindReadsAsTheDefault) {
    // Declared before the store so that the capture outlives it.
    ScopedLogCapture capture;
    RecordingStore store(json{{"enabled", "yes"}, {"limit", 2.5}, {"names", json::array({"a", 1})}, {"other", "x"}});
    store.registerDefault("enabled", true);
    store.registerDefault("limit", 5);
    store.registerDefault("names", Strings{"b"});

    EXPECT_TRUE(store.boolValue("enabled"));
    // The second read is deliberate: the count of one further down proves that the message is not
    // repeated for the same key.
    EXPECT_TRUE(store.boolValue("enabled"));
    EXPECT_EQ(store.integer("limit"), 5);
    EXPECT_EQ(store.stringArray("names"), Strings{"b"});
    EXPECT_FALSE(store.boolValue("other")) << "no default: the empty answer";
    EXPECT_EQ(capture.sink().count("preferences: 'enabled' holds a value of another kind; its default is used"), 1u);
    // Reading past a wrong value must not write anything, or the user's text would be replaced by
    // the default.
    EXPECT_TRUE(store.persisted.empty());
    EXPECT_TRUE(store.hasStoredValue("enabled"));
}

// Seven calls make four states: the first setInteger, setBool, setStringArray and the first
// setDictionary. The repeated integer, the array given as a dictionary and the removal of an
// absent key add none.
TEST(PreferencesStore, PersistsEveryChangeAndOnlyChanges) {
    RecordingStore store(json{{"ratio", 3.0}});
    // The JSON library finds 3.0 and 3 equal, so comparing values alone would miss this change and
    // integer() would go on answering 0. The kind has to be compared too.
    store.setInteger("ratio", 3);  // equal as JSON, but now an integer
    EXPECT_EQ(store.integer("ratio"), 3);
    store.setInteger("ratio", 3);
    store.setBool("on", true);
    store.setStringArray("langs", {"en", "uk"});
    store.setDictionary("map", {{"a", "b"}});
    store.setDictionary("map", json::array({1}));  // not a dictionary: ignored
    store.remove("absent");

    ASSERT_EQ(store.persisted.size(), 4u);
    // This comparison would accept 3.0 for 3 as well; the integer() check above is what proves the
    // kind changed.
    EXPECT_EQ(store.persisted.back(),
              json({{"ratio", 3}, {"on", true}, {"langs", {"en", "uk"}}, {"map", {{"a", "b"}}}}));
    EXPECT_EQ(store.stringArray("langs"), (Strings{"en", "uk"}));
    EXPECT_EQ(store.dictionary("map"), json({{"a", "b"}}));
}

// Keeps the snapshots themselves, as a writer that has not got to them yet does.
class SnapshotKeepingStore : public PreferencesStore {
public:
    // Copying Values copies the pointers, not the JSON behind them. A store that edited a
    // dictionary in place would therefore change the older snapshots here as well, which
    // RecordingStore's deep copies would hide.
    std::vector<Values> snapshots;

protected:
    void persist(const Values& values, std::string_view) override { snapshots.push_back(values); }
};

// Five setter calls give four snapshots, as the repeated b = 2 gives none. Each real change has to
// put a new JSON object behind the key and leave the old one to whoever still holds it.
TEST(PreferencesStore, OneMemberOfADictionaryChangesWithoutTouchingAPendingSnapshot) {
    SnapshotKeepingStore store;
    store.setString("map", "not a dictionary");
    store.setDictionaryMember("map", "a", 1);  // a dictionary is made
    store.setDictionaryMember("map", "b", 2);
    store.setDictionaryMember("map", "b", 2);  // unchanged: nothing persisted
    // Drops the snapshot in which the key was still a string, so that index 0 is the first
    // dictionary.
    store.snapshots.erase(store.snapshots.begin());
    store.setDictionaryMember("map", "a", 3);

    EXPECT_EQ(store.dictionary("map"), json({{"a", 3}, {"b", 2}}));
    ASSERT_EQ(store.snapshots.size(), 3u);
    EXPECT_EQ(*store.snapshots[0].at("map"), json({{"a", 1}})) << "what a writer was handed stays as it was";
    EXPECT_EQ(*store.snapshots[1].at("map"), json({{"a", 1}, {"b", 2}}));
    EXPECT_EQ(*store.snapshots[2].at("map"), json({{"a", 3}, {"b", 2}}));
}

TEST(MemoryPreferencesStore, KeepsValuesInMemory) {
    MemoryPreferencesStore store;
    store.setString("name", "value");
    EXPECT_EQ(store.string("name"), "value");
    EXPECT_TRUE(store.hasStoredValue("name"));
}

class FilePreferencesStoreTest : public ::testing::Test {
protected:
    // Never throws: a missing file gives JSON null and unreadable text a discarded value, and
    // neither equals the objects the tests expect.
    json onDisk() const { return json::parse(AtomicFile::read(file).value_or("null"), nullptr, false); }

    test::TemporaryDirectory dir;
    // Built from dir, so it must stay declared after it. The fixture does not create the config
    // folder in this path.
    std::filesystem::path file = dir / "config/com.tessora.app.json";
};

// The first store is gone before the second opens, so what the second one reads can only have come
// from the file.
TEST_F(FilePreferencesStoreTest, WritesChangesButNotDefaults) {
    {
        FilePreferencesStore store(file);
        store.registerDefault("sound", true);
        EXPECT_FALSE(std::filesystem::exists(file));
        store.setStringArray("layouts", {"us", "ua"});
        store.setInteger("delay", 250);
        store.waitForPendingWrites();
        EXPECT_EQ(onDisk(), json({{"layouts", {"us", "ua"}}, {"delay", 250}}));
    }
    FilePreferencesStore reopened(file);
    EXPECT_EQ(reopened.stringArray("layouts"), (Strings{"us", "ua"}));
    EXPECT_EQ(reopened.integer("delay"), 250);
    EXPECT_FALSE(reopened.hasStoredValue("sound"));
}

// No getter answers for 1.5, null or the mixed array, yet a rewrite puts out the whole set of
// values. If loading dropped what it cannot interpret, changing one unrelated key would erase the
// user's other entries.
TEST_F(FilePreferencesStoreTest, KeepsKeysOfUnknownKindsOnRewrite) {
    const json original = {{"ratio", 1.5}, {"nothing", nullptr}, {"mixed", json::array({1, "a"})}, {"on", true}};
    ASSERT_TRUE(AtomicFile::write(file, original.dump()));

    FilePreferencesStore store(file);
    EXPECT_TRUE(store.boolValue("on"));
    store.setInteger("count", 3);
    store.waitForPendingWrites();

    json expected = original;
    expected["count"] = 3;
    EXPECT_EQ(onDisk(), expected);
}

// Only a complete JSON object counts. The cut-off text would give "on" if its readable part were
// kept, which the first check rules out; the next change then starts a new file holding just its
// own key.
TEST_F(FilePreferencesStoreTest, DamagedFileReadsEmpty) {
    for (const std::string contents : {"", "not json", "[1, 2]", "\"text\"", "{\"on\": true", "\xFF\xFE"}) {
        SCOPED_TRACE(contents);
        ASSERT_TRUE(AtomicFile::write(file, contents));
        FilePreferencesStore store(file);
        EXPECT_FALSE(store.hasStoredValue("on"));
        store.setBool("fresh", true);
        store.waitForPendingWrites();
        EXPECT_EQ(onDisk(), json({{"fresh", true}}));
    }
}

// Nothing waits for the writes here. How many of the states in between reach the disk is left
// open; only the final one is checked, once the destructor has returned.
TEST_F(FilePreferencesStoreTest, ABurstOfChangesEndsUpOnDiskAsItsLastValues) {
    {
        FilePreferencesStore store(file);
        for (int vote = 1; vote <= 200; ++vote) store.setInteger("votes", vote);
        store.setBool("on", true);
        EXPECT_EQ(store.integer("votes"), 200) << "reads see every change at once";
    }
    EXPECT_EQ(onDisk(), json({{"votes", 200}, {"on", true}})) << "destroying the store finished the write";
}

TEST_F(FilePreferencesStoreTest, WritesTextThatIsNotValidUtf8) {
    // The temporary store is destroyed at the end of this statement, which finishes its write
    // before the next line opens the file. The byte FF cannot occur in UTF-8, so it comes back as
    // the replacement character.
    FilePreferencesStore(file).setString("name", "a\xFF");
    EXPECT_EQ(FilePreferencesStore(file).string("name"), "a\uFFFD");
}

TEST_F(FilePreferencesStoreTest, LogsAFailedWriteWithoutTheValue) {
    // A plain file where a folder is needed makes the write fail for every user, root included,
    // which withdrawn permissions would not.
    ASSERT_TRUE(AtomicFile::write(dir / "blocker", ""));
    const std::filesystem::path unwritable = dir / "blocker/prefs.json";
    ScopedLogCapture capture;

    FilePreferencesStore store(unwritable);
    store.setString("lastWord", "hunter2");
    store.waitForPendingWrites();

    // A failed write does not take the value back: reads still answer from memory.
    EXPECT_EQ(store.string("lastWord"), "hunter2");
    // A retry that the wait hurries along, when the first attempt came before it, fails and
    // is told too.
    const auto records = capture.sink().records();
    ASSERT_FALSE(records.empty());
    for (const auto& record : records) {
        EXPECT_EQ(record.level, LogLevel::error);
        EXPECT_NE(record.message.find(unwritable.string()), std::string::npos);
        EXPECT_EQ(record.revealed.find("hunter2"), std::string::npos);
    }
}

}  // namespace
}  // namespace tessora
