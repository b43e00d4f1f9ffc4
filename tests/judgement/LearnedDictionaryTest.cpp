/*
 * Checks LearnedDictionary, which keeps a state, learned or neverTouch, for words grouped by
 * language. A change normalises the word, updates memory at once, publishes the entries to
 * observers and posts a write of the JSON file, so tests call waitForPendingWrites or destroy the
 * dictionary before they read that file. Construction loads the file, in its current or legacy
 * form, and moves an older never-touch list over from the preferences. The fixture owns the file's
 * folder and the collaborators, and each test makes its dictionary only after it has prepared
 * these.
 */
#include "judgement/LearnedDictionary.h"

#include "support/AtomicFile.h"
#include "support/CaptureLogSink.h"
#include "support/MemoryPreferencesStore.h"
#include "support/VirtualTime.h"
#include "tests/support/TemporaryDirectory.h"

#include "RecordingToastPresenter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <thread>

namespace tessora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using State = DictionaryWordState;

// Holds what a dictionary is given by pointer or path. The dictionaries are locals of the tests,
// so they are destroyed before the preferences and the toast presenter they point to.
class LearnedDictionaryTest : public ::testing::Test {
protected:
    // Loading and migration happen inside this call, so files and preferences must be set up
    // first. With no main queue, observers are called during the change itself. The unique_ptr
    // lets a test end the dictionary early with reset().
    std::unique_ptr<LearnedDictionary> make(bool notifiesUser = true, MainQueue* mainQueue = nullptr) {
        return std::make_unique<LearnedDictionary>(LearnedDictionary::Collaborators{
            .storeFile = file, .preferences = &preferences, .toast = &toast, .notifiesUser = notifiesUser,
            .mainQueue = mainQueue});
    }
    void writeFile(const std::string& contents) { ASSERT_TRUE(AtomicFile::write(file, contents)); }
    std::optional<std::string> fileContents() { return AtomicFile::read(file); }
    // Waits first, because writes are posted and the file may still hold an older state. Gives a
    // null json if there is no file.
    json fileJson(LearnedDictionary& dictionary) {
        dictionary.waitForPendingWrites();
        const auto contents = fileContents();
        return contents ? json::parse(*contents) : json();
    }

    test::TemporaryDirectory folder;
    // The "Tessora" folder does not exist yet; creating it is part of what is tested.
    fs::path file = folder / "Tessora" / "learned.json";
    MemoryPreferencesStore preferences;
    test::RecordingToastPresenter toast;
    ScopedLogCapture log;
};

// Normalising lower-cases, composes combining marks and trims punctuation at the ends, except "-"
// and the straight apostrophe, which count as part of the word: "-well-" stays as it is. What is
// left must contain a letter and no digit, space or curly apostrophe, so "don’t" is refused while
// "’quoted’" is merely trimmed. One letter is enough here; minimum lengths are up to the callers.
TEST(LearnedDictionaryNormalizeTest, Normalize) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Привет,", "привет"},
        {"  Hello!! ", "hello"},
        {"(word)", "word"},
        {"don't", "don't"},
        {"don’t", std::nullopt},
        {"’quoted’", "quoted"},
        {"well-known", "well-known"},
        {"-well-", "-well-"},
        {"abc1", std::nullopt},
        {"1abc", std::nullopt},
        {"....", std::nullopt},
        {"--'", std::nullopt},
        {"", std::nullopt},
        {"a b", std::nullopt},
        {"ÉCOLE", "école"},
        {"e\u0301cole", "\u00e9cole"},
        {"Ёлка", "ёлка"},
        {"a", "a"},
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(LearnedDictionary::normalize(word), expected) << word;
}

// These strings are what the JSON file stores, so changing one would make existing files
// unreadable for that state. Matching is case-sensitive.
TEST(LearnedDictionaryStateTest, RawValues) {
    EXPECT_EQ(rawValue(State::learned), "learned");
    EXPECT_EQ(rawValue(State::neverTouch), "neverTouch");
    EXPECT_EQ(dictionaryWordState("neverTouch"), State::neverTouch);
    EXPECT_EQ(dictionaryWordState("learned"), State::learned);
    EXPECT_EQ(dictionaryWordState("Learned"), std::nullopt);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((DictionaryEntry{"a", State::learned}), (DictionaryEntry{"a", State::learned}));
    EXPECT_NE((DictionaryEntry{"a", State::learned}), (DictionaryEntry{"a", State::neverTouch}));
}

TEST_F(LearnedDictionaryTest, CreatesItsFolderAndWritesNothingYet) {
    auto dictionary = make();
    EXPECT_TRUE(fs::is_directory(folder / "Tessora"));
    dictionary->waitForPendingWrites();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(dictionary->entries().empty());
    EXPECT_FALSE(log.sink().contains("learnedDict: loaded")) << "no file, nothing loaded";
}

TEST_F(LearnedDictionaryTest, LearnNormalisesStoresUnderTheLanguageKeyAndShowsTheToast) {
    auto dictionary = make();
    EXPECT_TRUE(dictionary->learn("Привет,", "ru-RU"));
    // Lookups normalise the word and shorten the language just as learn does, so "ПРИВЕТ!" in
    // ru_RU finds the entry stored as "привет" under "ru".
    EXPECT_EQ(dictionary->state("привет", "ru"), State::learned);
    EXPECT_EQ(dictionary->state("ПРИВЕТ!", "ru_RU"), State::learned);
    EXPECT_EQ(dictionary->state("привет", "en"), std::nullopt);
    EXPECT_EQ(toast.messages(), std::vector<std::string>{"Learned \u201Cпривет\u201D"});
    EXPECT_EQ(fileJson(*dictionary), json::parse(R"({"ru":{"привет":"learned"}})"));

    // The word is already there, so learn returns false and shows no second toast.
    EXPECT_FALSE(dictionary->learn("привет", "ru"));
    EXPECT_EQ(toast.messages().size(), 1u) << "nothing shown the second time";
}

TEST_F(LearnedDictionaryTest, LearnRefusesWordsThatDoNotQualify) {
    auto dictionary = make();
    // learn needs at least two letters. Bytes do not count, or the two-byte "я" would pass, and
    // neither does the hyphen in "a-". The others either have no letter or are refused by
    // normalize.
    for (const char* word : {"a", "я", "abc1", "....", "", "'-'", "a-", "don’t"}) {
        EXPECT_FALSE(dictionary->learn(word, "en")) << word;
    }
    dictionary->waitForPendingWrites();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(toast.messages().empty());
    EXPECT_TRUE(dictionary->entries().empty());
}

TEST_F(LearnedDictionaryTest, LearnLeavesAPinnedWordPinned) {
    auto dictionary = make();
    ASSERT_TRUE(dictionary->setState("ok", State::neverTouch, "en"));
    // learn only adds: a word that already has a state keeps it, and false tells the caller that
    // nothing changed. Replacing a state takes setState.
    EXPECT_FALSE(dictionary->learn("OK", "en"));
    EXPECT_EQ(dictionary->state("ok", "en"), State::neverTouch);
    EXPECT_TRUE(toast.messages().empty());
}

TEST_F(LearnedDictionaryTest, NoToastWhenTheUserIsNotNotified) {
    auto dictionary = make(false);
    EXPECT_TRUE(dictionary->learn("hello", "en"));
    EXPECT_TRUE(toast.messages().empty());
}

TEST_F(LearnedDictionaryTest, SetStateInfersTheLanguageFromTheScript) {
    auto dictionary = make();
    EXPECT_TRUE(dictionary->setState("ok", State::neverTouch, std::nullopt));
    EXPECT_EQ(dictionary->state("ok", "en"), State::neverTouch);
    EXPECT_TRUE(dictionary->setState("да", State::neverTouch, std::nullopt));
    EXPECT_EQ(dictionary->state("да", "ru"), State::neverTouch);
    // Without a language, Latin words go to "en" and Cyrillic ones to "ru"; this word has both
    // scripts and goes to "ru".
    EXPECT_TRUE(dictionary->setState("Ok-да", State::learned, std::nullopt));
    EXPECT_EQ(dictionary->state("ok-да", "ru"), State::learned);
    EXPECT_TRUE(toast.messages().empty()) << "setState shows no toast";
}

// A single letter can be set to learned here, although learn refuses it, but not to neverTouch. A
// word that normalize refuses, such as "1", fails for either state.
TEST_F(LearnedDictionaryTest, SetStateMinimumLengthOnlyForNeverTouch) {
    auto dictionary = make();
    EXPECT_FALSE(dictionary->setState("a", State::neverTouch, std::nullopt));
    EXPECT_TRUE(dictionary->setState("a", State::learned, std::nullopt));
    EXPECT_EQ(dictionary->state("a", "en"), State::learned);
    EXPECT_FALSE(dictionary->setState("1", State::learned, "en"));
}

TEST_F(LearnedDictionaryTest, SetStateOverwritesAndReportsWhetherAnythingChanged) {
    auto dictionary = make();
    int publications = 0;
    dictionary->addObserver([&](const LearnedDictionary::Entries&) { ++publications; });
    EXPECT_TRUE(dictionary->learn("hello", "en"));
    EXPECT_TRUE(dictionary->setState("hello", State::neverTouch, "en-US"));
    EXPECT_EQ(dictionary->state("hello", "en"), State::neverTouch);
    EXPECT_FALSE(dictionary->setState("Hello", State::neverTouch, "en"));
    // One publication for learn and one for the change to neverTouch. Adding the observer did not
    // call it, and setting the same state again returns false without publishing.
    EXPECT_EQ(publications, 2) << "an unchanged state publishes nothing";
    EXPECT_TRUE(dictionary->setState("hello", State::learned, "en"));
    EXPECT_EQ(fileJson(*dictionary), json::parse(R"({"en":{"hello":"learned"}})"));
}

TEST_F(LearnedDictionaryTest, RemoveDropsEmptyLanguagesAndAlwaysRewrites) {
    auto dictionary = make();
    int publications = 0;
    dictionary->addObserver([&](const LearnedDictionary::Entries&) { ++publications; });
    dictionary->remove("absent", "en");
    // remove publishes even if the word was not there, unlike setState, which is silent when
    // nothing changes.
    EXPECT_EQ(publications, 1);
    EXPECT_EQ(fileJson(*dictionary), json::object()) << "written although nothing was removed";

    ASSERT_TRUE(dictionary->learn("hello", "en"));
    ASSERT_TRUE(dictionary->learn("world", "en"));
    ASSERT_TRUE(dictionary->learn("привет", "ru"));
    dictionary->remove("ПРИВЕТ", "ru-RU");
    EXPECT_EQ(dictionary->state("привет", "ru"), std::nullopt);
    // "привет" was the only Russian word, so its language key goes with it; otherwise an empty
    // object would stay in the file.
    EXPECT_EQ(dictionary->entries().count("ru"), 0u);
    dictionary->remove("hello", "en");
    EXPECT_EQ(fileJson(*dictionary), json::parse(R"({"en":{"world":"learned"}})"));
    dictionary->remove("hello,", "en");
    EXPECT_EQ(dictionary->state("world", "en"), State::learned) << "remove lower-cases but does not trim";
}

TEST_F(LearnedDictionaryTest, PublishesEntriesSortedByCodePoint) {
    auto dictionary = make();
    LearnedDictionary::Entries seen;
    // Each publication carries all entries, so the last one alone must equal what entries()
    // returns.
    dictionary->addObserver([&](const LearnedDictionary::Entries& entries) { seen = entries; });
    for (const char* word : {"ёж", "яблоко", "банан", "арбуз"}) ASSERT_TRUE(dictionary->learn(word, "ru"));
    ASSERT_TRUE(dictionary->setState("zebra", State::neverTouch, "en"));
    ASSERT_TRUE(dictionary->learn("apple", "en"));
    const LearnedDictionary::Entries expected{
        {"en", {{"apple", State::learned}, {"zebra", State::neverTouch}}},
        {"ru",
         {{"арбуз", State::learned}, {"банан", State::learned}, {"яблоко", State::learned}, {"ёж", State::learned}}},
    };
    // Plain code point order, not alphabetical order: а to я are U+0430 to U+044F, so "ёж" comes
    // last although ё is the seventh letter.
    EXPECT_EQ(dictionary->entries(), expected) << "ё (U+0451) sorts after я";
    EXPECT_EQ(seen, expected);
}

TEST_F(LearnedDictionaryTest, RemovedObserverHearsNothing) {
    auto dictionary = make();
    int calls = 0;
    const auto id = dictionary->addObserver([&](const LearnedDictionary::Entries&) { ++calls; });
    ASSERT_TRUE(dictionary->learn("hello", "en"));
    dictionary->removeObserver(id);
    ASSERT_TRUE(dictionary->learn("world", "en"));
    EXPECT_EQ(calls, 1);
}

TEST_F(LearnedDictionaryTest, PublishesOnTheMainQueueWhenGivenOne) {
    writeFile(R"({"en":{"hello":"learned"}})");
    // The queue runs tasks only in runReady, which lets the test look at the moment between a
    // change and its publication.
    VirtualTime time;
    auto dictionary = make(true, &time);
    EXPECT_EQ(dictionary->entries().at("en").size(), 1u);

    std::vector<std::size_t> sizes;
    dictionary->addObserver(
        [&](const LearnedDictionary::Entries& entries) { sizes.push_back(entries.at("en").size()); });
    ASSERT_TRUE(dictionary->learn("world", "en"));
    ASSERT_TRUE(dictionary->learn("again", "en"));
    EXPECT_TRUE(sizes.empty());
    EXPECT_EQ(dictionary->state("world", "en"), State::learned) << "the dictionary itself changes at once";
    EXPECT_EQ(dictionary->entries().at("en").size(), 3u);
    time.runReady();
    // Each publication holds the entries as they were at its change: the file gave one word,
    // "world" made two and "again" three. Reading the dictionary only when the task runs would
    // give 3 twice.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 3}));

    ASSERT_TRUE(dictionary->learn("late", "en"));
    // The third publication is still waiting in the queue here and reaches the observer
    // afterwards. What an observer captures must therefore outlive the queued tasks, not only the
    // dictionary.
    dictionary.reset();
    EXPECT_NO_FATAL_FAILURE(time.runReady()) << "a queued publication outlives the dictionary safely";
    EXPECT_EQ(sizes.size(), 3u);
}

// "Привет" is stored in lower case, and this difference is what causes the rewrite on loading.
// "слово" has an unknown state and "x1" is no valid word, so neither is usable as an entry, but
// both go back into the file unchanged.
TEST_F(LearnedDictionaryTest, LoadsAndNormalisesTheCurrentForm) {
    writeFile(R"({"ru":{"Привет":"learned","слово":"bogus","x1":"learned","да":"neverTouch"},)"
              R"("en":{"Hello":"learned"}})");
    auto dictionary = make();
    EXPECT_EQ(dictionary->state("привет", "ru"), State::learned);
    EXPECT_EQ(dictionary->state("да", "ru"), State::neverTouch);
    EXPECT_EQ(dictionary->state("слово", "ru"), std::nullopt);
    EXPECT_EQ(dictionary->state("hello", "en"), State::learned);
    EXPECT_EQ(fileJson(*dictionary), json::parse(R"({"ru":{"привет":"learned","слово":"bogus","x1":"learned",)"
                                                 R"("да":"neverTouch"},"en":{"hello":"learned"}})"))
        << "rewritten in normalised form, keeping what it does not understand";
}

TEST_F(LearnedDictionaryTest, CleanFileIsNotRewritten) {
    const std::string contents = R"({"en":{"hello":"learned"}, "ru": {"да": "neverTouch"}})";
    writeFile(contents);
    auto dictionary = make();
    dictionary->waitForPendingWrites();
    // Compares the text, not the parsed JSON: the irregular spaces in it would not survive a
    // rewrite.
    EXPECT_EQ(fileContents(), contents);
}

// The empty "en" object is not counted as a language in the log and is gone from the rewritten
// file.
TEST_F(LearnedDictionaryTest, LanguageLeftWithoutWordsIsDropped) {
    writeFile(R"({"en":{},"ru":{"Да":"learned"}})");
    auto dictionary = make();
    EXPECT_TRUE(log.sink().contains("learnedDict: loaded 1 languages"));
    EXPECT_EQ(fileJson(*dictionary), json::parse(R"({"ru":{"да":"learned"}})"));
    EXPECT_EQ(dictionary->entries().size(), 1u);
}

TEST_F(LearnedDictionaryTest, LanguageKeysOfTheFileAreKeptAsFound) {
    writeFile(R"({"English":{"hello":"learned"}})");
    auto dictionary = make();
    // The entry is listed and kept under its own key, but state cannot reach it because it looks
    // under "en".
    EXPECT_EQ(dictionary->entries().count("English"), 1u);
    EXPECT_EQ(dictionary->state("hello", "English"), std::nullopt) << "lookups reduce the language to \"en\"";
}

TEST_F(LearnedDictionaryTest, LegacyFormIsReadAndKeptUntilTheNextChange) {
    // The legacy form is a plain list of words for each language. All of them load as learned, and
    // the repeated "hello" becomes one entry.
    const std::string legacy = R"({"en":["hello","world","hello"],"ru":["привет"]})";
    writeFile(legacy);
    auto dictionary = make();
    EXPECT_EQ(dictionary->state("hello", "en"), State::learned);
    EXPECT_EQ(dictionary->state("world", "en"), State::learned);
    EXPECT_EQ(dictionary->state("привет", "ru"), State::learned);
    dictionary->waitForPendingWrites();
    // Reading the old form is no reason to rewrite the file; the next change turns it into the
    // current form.
    EXPECT_EQ(fileContents(), legacy);

    ASSERT_TRUE(dictionary->learn("again", "en"));
    EXPECT_EQ(fileJson(*dictionary),
              json::parse(R"({"en":{"again":"learned","hello":"learned","world":"learned"},)"
                          R"("ru":{"привет":"learned"}})"));
}

// One entry the program cannot use (from a newer release, or edited by hand) costs neither
// the others nor itself: the rest loads, and it is written back as it was.
TEST_F(LearnedDictionaryTest, EntriesItDoesNotUnderstandAreKeptAndTheRestLoads) {
    writeFile(R"({"en":{"hello":"learned","world":"ignoreOnce","state":1,"123":"learned"},)"
              R"("ru":{"да":"neverTouch"},"de":"later","uk":["так",7]})");
    auto dictionary = make();
    EXPECT_EQ(dictionary->state("hello", "en"), State::learned);
    EXPECT_EQ(dictionary->state("да", "ru"), State::neverTouch);
    EXPECT_EQ(dictionary->state("так", "uk"), State::learned);
    EXPECT_EQ(dictionary->state("world", "en"), std::nullopt);
    // Four unusable values are held for writing back: "world", "state" and "123" in English and
    // the whole of "de". The 7 in the "uk" list has no word to be kept under and does not appear
    // in the file below.
    EXPECT_TRUE(log.sink().contains("4 entries"));

    ASSERT_TRUE(dictionary->learn("again", "en"));
    // Setting a state for a word whose stored value was not understood replaces that value, so the
    // 1 does not come back next to the new entry.
    ASSERT_TRUE(dictionary->setState("state", State::learned, "en"));
    EXPECT_EQ(fileJson(*dictionary),
              json::parse(R"({"en":{"hello":"learned","world":"ignoreOnce","state":"learned","123":"learned",)"
                          R"("again":"learned"},"ru":{"да":"neverTouch"},"de":"later","uk":{"так":"learned"}})"))
        << "a word the program knows again is written as it knows it";
}

TEST_F(LearnedDictionaryTest, MigratesTheFormerNeverTouchList) {
    writeFile(R"({"en":{"hello":"learned"}})");
    // The old list has no languages, so each word gets one from its script: "Hello" goes to "en"
    // and "мир!" to "ru". "123" is no valid word and is dropped, yet the log line counts it, since
    // it gives the length of the list.
    preferences.setStringArray("neverTouchWords", {"Hello", "мир!", "123"});
    auto dictionary = make();
    EXPECT_EQ(dictionary->state("hello", "en"), State::neverTouch) << "overwrites learned";
    EXPECT_EQ(dictionary->state("мир", "ru"), State::neverTouch);
    EXPECT_EQ(preferences.stringArray("neverTouchWords"), std::vector<std::string>{}) << "the key stays, emptied";
    EXPECT_TRUE(preferences.hasStoredValue("neverTouchWords"));
    EXPECT_EQ(log.sink().count("learnedDict: migrated 3 never-touch words into the dictionary"), 1u);
    EXPECT_EQ(fileJson(*dictionary), json::parse(R"({"en":{"hello":"neverTouch"},"ru":{"мир":"neverTouch"}})"));
    EXPECT_EQ(dictionary->entries().at("ru").front(), (DictionaryEntry{"мир", State::neverTouch}));

    dictionary.reset();
    // Clears the first start's message, which would otherwise hide whether the second start
    // migrates again. The emptied list is what stops it.
    log.sink().clear();
    auto nextStart = make();
    EXPECT_FALSE(log.sink().contains("migrated"));
    EXPECT_EQ(nextStart->state("мир", "ru"), State::neverTouch);
}

// An empty list counts as nothing to do: no log line and no file written.
TEST_F(LearnedDictionaryTest, NothingToMigrate) {
    preferences.setStringArray("neverTouchWords", {});
    auto dictionary = make();
    EXPECT_FALSE(log.sink().contains("migrated"));
    dictionary->waitForPendingWrites();
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(LearnedDictionaryTest, WithoutAStoreFileEverythingStaysInMemory) {
    preferences.setStringArray("neverTouchWords", {"hello"});
    LearnedDictionary dictionary({.storeFile = std::nullopt, .preferences = &preferences, .toast = &toast});
    // Migration works without a file too, so the never-touch words are in force for as long as
    // this object lives.
    EXPECT_EQ(dictionary.state("hello", "en"), State::neverTouch);
    EXPECT_TRUE(dictionary.learn("world", "en"));
    dictionary.remove("hello", "en");
    dictionary.waitForPendingWrites();
    EXPECT_FALSE(fs::exists(folder / "Tessora"));
    EXPECT_EQ(dictionary.entries().at("en"), (std::vector<DictionaryEntry>{{"world", State::learned}}));
}

TEST_F(LearnedDictionaryTest, WriteFailureIsIgnored) {
    // A folder of that name can be neither read as the dictionary nor replaced by the written
    // file. learn still returns true, because its result speaks of the change in memory and not of
    // the write.
    fs::create_directories(file);  // a folder where the file should be
    auto dictionary = make();
    EXPECT_TRUE(dictionary->learn("hello", "en"));
    dictionary->waitForPendingWrites();
    EXPECT_EQ(dictionary->state("hello", "en"), State::learned);
}

TEST_F(LearnedDictionaryTest, DestructionFinishesPostedWrites) {
    auto dictionary = make();
    // Letters a to t tell the 20 words apart; digits would not do, because normalize refuses them.
    for (char letter = 'a'; letter < 'a' + 20; ++letter) {
        ASSERT_TRUE(dictionary->learn(std::string("word") + letter, "en"));
    }
    // The destructor has to finish the posted writes before it returns, otherwise the file read
    // next could hold fewer than 20 words.
    dictionary.reset();
    EXPECT_EQ(json::parse(*fileContents()).at("en").size(), 20u);
}

TEST_F(LearnedDictionaryTest, ChangesFromManyThreadsAllReachTheFile) {
    // Notification is off, so the worker threads do not call the toast presenter.
    auto dictionary = make(false);
    constexpr int threads = 4, perThread = 40;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // A distinct word per (t, i): "w" and the number's base-26 digits as letters.
                std::string word = "w";
                // The digits come out lowest first: 0 gives "wa", 26 gives "wab" and 27 gives
                // "wbb". The size test makes the loop run once for 0, which would otherwise leave
                // a bare "w". Distinct words matter because learn returns false for one that is
                // already there.
                for (int n = t * perThread + i; n > 0 || word.size() == 1; n /= 26) {
                    word += static_cast<char>('a' + n % 26);
                }
                EXPECT_TRUE(dictionary->learn(word, "en")) << word;
                EXPECT_EQ(dictionary->state(word, "en"), State::learned);
            }
        });
    }
    for (auto& worker : workers) worker.join();
    // All 160 words must be in the file at the end, so a write holding an older state must not
    // land after a newer one.
    EXPECT_EQ(fileJson(*dictionary).at("en").size(), static_cast<std::size_t>(threads * perThread));
    EXPECT_EQ(dictionary->entries().at("en").size(), static_cast<std::size_t>(threads * perThread));
}

}  // namespace
}  // namespace tessora
