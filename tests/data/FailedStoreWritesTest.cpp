// A change whose write failed (a full disk) is not lost: it goes into the file with the
// next write, with a retry that needs no other change, and at the latest as the store ends.
#include "data/AppLayoutMemory.h"
#include "data/AutoreplaceStore.h"
#include "data/PreferenceKeys.h"
#include "judgement/LearnedDictionary.h"
#include "support/FilePreferencesStore.h"
#include "tests/data/FullDisk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace tessora {
namespace {

constexpr const char* editor = "org.gnome.TextEditor";
constexpr const char* browser = "firefox";
constexpr const char* terminal = "xterm";

// One store the way the program keeps it, a change to make and whether a fresh start finds it.
struct Store {
    const char* name;
    const char* fileName;
    std::function<void(const std::filesystem::path& file)> open;
    std::function<void(int which)> change;  // a different change for each number
    std::function<void()> wait;
    std::function<void()> close;
    std::function<bool(const std::filesystem::path& file, int which)> keeps;
};

// Learned words: each number learns its own word.
Store learnedWords() {
    auto dictionary = std::make_shared<std::unique_ptr<LearnedDictionary>>();
    static const char* const words[] = {"hello", "привет", "мир"};
    return Store{
        .name = "LearnedWords",
        .fileName = LearnedDictionary::fileName,
        .open = [dictionary](const std::filesystem::path& file) {
            *dictionary = std::make_unique<LearnedDictionary>(LearnedDictionary::Collaborators{.storeFile = file});
        },
        .change = [dictionary](int which) { (*dictionary)->learn(words[which], which == 0 ? "en" : "ru"); },
        .wait = [dictionary] { (*dictionary)->waitForPendingWrites(); },
        .close = [dictionary] { dictionary->reset(); },
        .keeps = [](const std::filesystem::path& file, int which) {
            return LearnedDictionary(LearnedDictionary::Collaborators{.storeFile = file})
                       .state(words[which], which == 0 ? "en" : "ru") == DictionaryWordState::learned;
        }};
}

// Autoreplace rules: each number adds a rule of its own.
Store autoreplaceRules() {
    auto store = std::make_shared<std::unique_ptr<AutoreplaceStore>>();
    static const char* const triggers[] = {"omw", "brb", "ty"};
    return Store{
        .name = "AutoreplaceRules",
        .fileName = AutoreplaceStore::fileName,
        .open = [store](const std::filesystem::path& file) { *store = std::make_unique<AutoreplaceStore>(file); },
        .change = [store](int which) { (*store)->add(triggers[which], "text", false); },
        .wait = [] {},
        .close = [store] { store->reset(); },
        .keeps = [](const std::filesystem::path& file, int which) {
            return AutoreplaceStore(file).rule(triggers[which]).has_value();
        }};
}

// Layout votes: each number votes in an application of its own. With otherKey, the second
// change is another preference (pausing Tessora), whose write must carry the vote before it.
Store layoutVotes(bool otherKey) {
    struct Open {
        std::unique_ptr<FilePreferencesStore> preferences;
        std::unique_ptr<AppLayoutMemory> memory;
    };
    auto open = std::make_shared<Open>();
    static const char* const applications[] = {editor, browser, terminal};
    return Store{
        .name = otherKey ? "AVoteThenAPause" : "LayoutVotes",
        .fileName = "com.tessora.app.json",
        .open = [open](const std::filesystem::path& file) {
            open->preferences = std::make_unique<FilePreferencesStore>(file);
            open->memory = std::make_unique<AppLayoutMemory>(*open->preferences);
        },
        .change = [open, otherKey](int which) {
            if (otherKey && which == 2) {
                open->preferences->setBool(PreferenceKey::tessoraPaused, true);
            } else {
                open->memory->recordVote("xkb:ru", applications[which]);
            }
        },
        .wait = [open] { open->preferences->waitForPendingWrites(); },
        .close = [open] {
            open->memory.reset();
            open->preferences.reset();
        },
        .keeps = [otherKey](const std::filesystem::path& file, int which) {
            FilePreferencesStore preferences(file);
            if (otherKey && which == 2) return preferences.boolValue(PreferenceKey::tessoraPaused);
            return AppLayoutMemory(preferences).votes().contains(applications[which]);
        }};
}

class FailedStoreWrites : public ::testing::TestWithParam<Store (*)()> {
protected:
    void SetUp() override {
        if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system takes the right to mount";
        store = GetParam()();
        store.open(file());
        store.change(0);  // the file exists before the disk is full
        store.wait();
    }
    void TearDown() override {
        if (store.close) store.close();
    }
    std::filesystem::path file() const { return disk.folder() / store.fileName; }
    bool keeps(int which) const { return store.keeps(file(), which); }
    void changeOnAFullDisk() {
        disk.fill();
        store.change(1);
        store.wait();
        ASSERT_FALSE(keeps(1)) << "the disk is full";
        disk.free();
    }

    test::FullDisk disk;
    Store store;
};

TEST_P(FailedStoreWrites, TheNextChangeWritesTheOneThatFailed) {
    changeOnAFullDisk();
    store.change(2);
    store.wait();
    store.close();
    EXPECT_TRUE(keeps(0));
    EXPECT_TRUE(keeps(1)) << "the change made on the full disk";
    EXPECT_TRUE(keeps(2));
}

TEST_P(FailedStoreWrites, AFailedWriteIsTriedAgainWithNoOtherChange) {
    changeOnAFullDisk();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!keeps(1) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(keeps(1));
}

TEST_P(FailedStoreWrites, AStoreThatEndsWritesWhatFailed) {
    changeOnAFullDisk();
    store.close();
    EXPECT_TRUE(keeps(1));
}

// Bytes that are not UTF-8 are read as U+FFFD, and the file is rewritten only once the bytes
// as they were are safe in a copy. On a full disk no copy can be made: the file must then
// outlive the changes written once there is room again.
TEST(FailedStoreCopies, AFileWhoseBytesCouldNotBeCopiedAsideIsNeverWrittenOver) {
    const test::FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a file system here";
    const auto file = disk.folder() / AutoreplaceStore::fileName;
    const std::string original = "[\"caf\xE9\"]";
    { std::ofstream(file, std::ios::binary) << original; }
    disk.fill();
    AutoreplaceStore store(file);
    disk.free();
    store.add("omw", "on my way", false);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, original);
}

INSTANTIATE_TEST_SUITE_P(EveryStore, FailedStoreWrites,
                         ::testing::Values(&learnedWords, +[] { return layoutVotes(false); },
                                           +[] { return layoutVotes(true); }, &autoreplaceRules),
                         [](const auto& info) { return std::string(info.param().name); });

}  // namespace
}  // namespace tessora
