// The program and the input method addon keep the same stores, each in its own process:
// neither may write away what the other changed, and each takes in the other's changes when
// told to read its files again.
#include "data/AppLayoutMemory.h"
#include "data/AutoreplaceStore.h"
#include "judgement/LearnedDictionary.h"
#include "support/AtomicFile.h"
#include "support/FilePreferencesStore.h"
#include "support/StoreFileLock.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace tessora {
namespace {

using nlohmann::json;

// A missing file reads as JSON null, while broken JSON throws and so fails the test: a
// half-written store never passes as an empty one.
json fileAt(const std::filesystem::path& path) { return json::parse(AtomicFile::read(path).value_or("null")); }

// The reload reports through a callback, and this turns it into a blocking call. The promise is
// captured by reference, so the function must not return before the callback has run; were it
// never called, the wait would not end.
void reloadAndWait(FilePreferencesStore& store) {
    std::promise<void> reloaded;
    store.reload([&reloaded] { reloaded.set_value(); });
    reloaded.get_future().wait();
}

TEST(SharedStoreFiles, PreferencesKeepTheOtherWritersKeysAndReloadThem) {
    const test::TemporaryDirectory folder;
    const auto path = folder.path() / "preferences.json";
    FilePreferencesStore program(path);
    FilePreferencesStore addon(path);
    // The default is the opposite of what the program is about to write, so the addon's answer
    // tells whether it has taken in the file.
    addon.registerDefault("autoSwitchEnabled", true);

    program.setBool("autoSwitchEnabled", false);
    program.setString("hotkeyTriggerType", "doubleOption");
    program.waitForPendingWrites();
    // The addon opened before the program wrote, so its own view lacks the program's two keys.
    // Writing that view out whole would erase them.
    addon.setDictionary("appLayoutMemory", json{{"org.gnome.TextEditor", json{{"xkb:ru", 3}}}});
    addon.waitForPendingWrites();
    // Now the program is the one behind: it has not read appLayoutMemory, and its removal must
    // take out one key and leave the addon's alone.
    program.remove("hotkeyTriggerType");
    program.waitForPendingWrites();

    EXPECT_EQ(fileAt(path), (json{{"autoSwitchEnabled", false},
                                  {"appLayoutMemory", json{{"org.gnome.TextEditor", json{{"xkb:ru", 3}}}}}}));
    // Still the registered default, since another writer's change is not seen until a reload.
    EXPECT_TRUE(addon.boolValue("autoSwitchEnabled"));
    reloadAndWait(addon);
    EXPECT_FALSE(addon.boolValue("autoSwitchEnabled"));
    EXPECT_FALSE(addon.string("hotkeyTriggerType"));
    EXPECT_TRUE(addon.dictionary("appLayoutMemory"));
}

TEST(SharedStoreFiles, LearnedWordsOfBothWritersStayAndAReloadShowsThem) {
    const test::TemporaryDirectory folder;
    const auto path = folder.path() / "learned.json";
    LearnedDictionary program(LearnedDictionary::Collaborators{.storeFile = path});
    LearnedDictionary addon(LearnedDictionary::Collaborators{.storeFile = path});
    LearnedDictionary::Entries seen;
    program.addObserver([&seen](const LearnedDictionary::Entries& entries) { seen = entries; });

    // Waiting here puts the addon's word on disk before the program writes, so the order of the
    // two writes is fixed. The program has not read that word when it saves its own.
    addon.learn("привет", "ru");
    addon.waitForPendingWrites();
    program.setState("hello", DictionaryWordState::neverTouch, "en");
    program.waitForPendingWrites();
    EXPECT_EQ(fileAt(path), (json{{"ru", {{"привет", "learned"}}}, {"en", {{"hello", "neverTouch"}}}}));

    // No callback is used here; waitForPendingWrites is relied on to cover the reload too, and the
    // observer must have been told by then.
    program.reload();
    program.waitForPendingWrites();
    EXPECT_EQ(program.state("привет", "ru"), DictionaryWordState::learned);
    EXPECT_EQ(seen["ru"], (std::vector<DictionaryEntry>{{"привет", DictionaryWordState::learned}}));

    // The addon learned this word itself and still has it in memory. Its reload must accept the
    // removal and not bring the word back, and must also take in "hello", which it never had.
    program.remove("привет", "ru");
    program.waitForPendingWrites();
    addon.reload();
    addon.waitForPendingWrites();
    EXPECT_FALSE(addon.state("привет", "ru"));
    EXPECT_EQ(addon.state("hello", "en"), DictionaryWordState::neverTouch);
}

TEST(SharedStoreFiles, AutoreplaceRulesWrittenByTheProgramReachTheAddonOnReload) {
    const test::TemporaryDirectory folder;
    const auto path = folder.path() / "autoreplace.json";
    AutoreplaceStore program(path);
    AutoreplaceStore addon(path);

    // Nothing is waited for, so add() must have the rule on disk when it returns, and reload()
    // must have read it when it returns.
    program.add("omw", "on my way", false);
    EXPECT_FALSE(addon.rule("omw"));
    addon.reload();
    // Fatal, because the next line dereferences the rule.
    ASSERT_TRUE(addon.rule("omw"));
    EXPECT_EQ(addon.rule("omw")->replacement, "on my way");
}

// The addon counts the votes of the applications typed into through the input method,
// the program those it watches itself; each writes only the applications it counted.
TEST(SharedStoreFiles, LayoutVotesOfBothWritersStayAndGoOnFromTheOthersCounts) {
    const test::TemporaryDirectory folder;
    const auto path = folder.path() / "preferences.json";
    // Each memory works on a reference to its preferences, so the preferences are declared first
    // and destroyed last.
    FilePreferencesStore programPreferences(path);
    FilePreferencesStore addonPreferences(path);
    AppLayoutMemory program(programPreferences);
    AppLayoutMemory addon(addonPreferences);
    // Waits after the votes so that they are on disk before the other writer reads or writes.
    const auto vote = [](AppLayoutMemory& memory, FilePreferencesStore& preferences, const char* layout,
                         const char* application, int times) {
        for (int i = 0; i < times; ++i) memory.recordVote(layout, application);
        preferences.waitForPendingWrites();
    };

    // The program reads 15 votes, then the addon goes on to 18 on disk. When the program saves its
    // xterm vote it still remembers 15 for the editor; writing that back would lose three votes,
    // so the file must show 18.
    vote(addon, addonPreferences, "xkb:ru", "org.gnome.TextEditor", 15);
    reloadAndWait(programPreferences);
    vote(addon, addonPreferences, "xkb:ru", "org.gnome.TextEditor", 3);
    vote(program, programPreferences, "xkb:us", "xterm", 1);
    EXPECT_EQ(fileAt(path)["appLayoutMemory"],
              (json{{"org.gnome.TextEditor", {{"xkb:ru", 18}}}, {"xterm", {{"xkb:us", 1}}}}))
        << "neither writer takes the other's applications back to what it once read";

    // After this reload the program counts from 18, so its one vote makes 19. Counting from the 15
    // it read earlier would give 16.
    reloadAndWait(programPreferences);
    vote(program, programPreferences, "xkb:ru", "org.gnome.TextEditor", 1);
    reloadAndWait(addonPreferences);
    EXPECT_EQ(addon.votes(), (AppLayoutMemory::Votes{{"org.gnome.TextEditor", {{"xkb:ru", 19}}},
                                                     {"xterm", {{"xkb:us", 1}}}}));
}

// An flock on a folder or file, as another process holds it, for the test's scope or until
// released.
class HeldLock {
public:
    // A folder cannot be opened for writing, so it is opened read-only; a lock file is created if
    // it does not exist yet. An flock belongs to the open file description, so a store that opens
    // the same path within this process is kept out just as another process would be. LOCK_NB
    // makes a lock that is already taken fail the test at once instead of hanging it.
    explicit HeldLock(const std::filesystem::path& path)
        : descriptor_(std::filesystem::is_directory(path) ? ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                                          : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        EXPECT_EQ(::flock(descriptor_, LOCK_EX | LOCK_NB), 0) << path;
    }
    ~HeldLock() { release(); }
    // Closing the only descriptor drops the lock. Setting it to -1 lets the destructor run after
    // an early release without closing a number that may by then belong to another file.
    void release() {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
    }

private:
    int descriptor_;
};

// Whether the work finished in a time no healthy disk comes near; then lets the holder go,
// so that work stuck behind it ends too.
bool finishesWhileHeld(HeldLock& holder, const std::function<void()>& work) {
    // The work gets a thread of its own, so this one can time it. The result is fixed before the
    // release: work that ends only because the lock was let go still counts as unfinished. The
    // release has to come before get(), which would otherwise wait forever for work stuck behind
    // the lock, and get() also passes on an exception from the work.
    auto done = std::async(std::launch::async, work);
    const bool finished = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    holder.release();
    done.get();
    return finished;
}

TEST(SharedStoreFiles, AnotherHolderOfTheConfigFolderLeavesTheStoresAlone) {
    const test::TemporaryDirectory folder;
    const auto path = folder.path() / "preferences.json";
    ASSERT_TRUE(AtomicFile::write(path, R"({"tessoraPaused": true})"));
    HeldLock folderLock(folder.path());
    // The store is created and destroyed inside the work, so its final write, too, must get done
    // while the folder is locked.
    EXPECT_TRUE(finishesWhileHeld(folderLock, [&] {
        FilePreferencesStore preferences(path);
        EXPECT_TRUE(preferences.boolValue("tessoraPaused"));
        preferences.setBool("autoSwitchEnabled", false);
    }));
    EXPECT_EQ(fileAt(path), (json{{"tessoraPaused", true}, {"autoSwitchEnabled", false}}));
}

// A holder of the store's own lock that does not let go (a process stopped while it
// wrote): the store is read without it, and what changes is written once it is free.
TEST(SharedStoreFiles, AStuckHolderOfTheStoresLockDelaysAStartOnlyAMoment) {
    const test::TemporaryDirectory folder;
    const auto path = folder.path() / "preferences.json";
    ASSERT_TRUE(AtomicFile::write(path, R"({"tessoraPaused": true})"));
    HeldLock storeLock(StoreFileLock::lockFileOf(path));
    // Declared outside the work because the store must outlive the holder: its change is still
    // unwritten when the lock is released.
    std::unique_ptr<FilePreferencesStore> preferences;
    EXPECT_TRUE(finishesWhileHeld(storeLock, [&] {
        preferences = std::make_unique<FilePreferencesStore>(path);
        EXPECT_TRUE(preferences->boolValue("tessoraPaused"));
        preferences->setBool("autoSwitchEnabled", false);
        // Has to return although the write could not be made; otherwise the work would run into
        // the ten-second limit.
        preferences->waitForPendingWrites();
        EXPECT_EQ(fileAt(path), (json{{"tessoraPaused", true}})) << "not written over the holder";
    }));
    // By now the lock is free, and this wait must end with the held-back change on disk beside the
    // key that was there before.
    preferences->waitForPendingWrites();
    EXPECT_EQ(fileAt(path), (json{{"tessoraPaused", true}, {"autoSwitchEnabled", false}}));
}

}  // namespace
}  // namespace tessora
