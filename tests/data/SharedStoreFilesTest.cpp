// The program and the input method addon keep the same stores, each in its own process:
// neither may write away what the other changed, and each takes in the other's changes when
// told to read its files again.
#include "data/AutoreplaceStore.h"
#include "judgement/LearnedDictionary.h"
#include "support/AtomicFile.h"
#include "support/FilePreferencesStore.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <future>

namespace tessora {
namespace {

using nlohmann::json;

json fileAt(const std::filesystem::path& path) { return json::parse(AtomicFile::read(path).value_or("null")); }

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
    addon.registerDefault("autoSwitchEnabled", true);

    program.setBool("autoSwitchEnabled", false);
    program.setString("hotkeyTriggerType", "doubleOption");
    program.waitForPendingWrites();
    addon.setDictionary("appLayoutMemory", json{{"org.gnome.TextEditor", json{{"xkb:ru", 3}}}});
    addon.waitForPendingWrites();
    program.remove("hotkeyTriggerType");
    program.waitForPendingWrites();

    EXPECT_EQ(fileAt(path), (json{{"autoSwitchEnabled", false},
                                  {"appLayoutMemory", json{{"org.gnome.TextEditor", json{{"xkb:ru", 3}}}}}}));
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

    addon.learn("привет", "ru");
    addon.waitForPendingWrites();
    program.setState("hello", DictionaryWordState::neverTouch, "en");
    program.waitForPendingWrites();
    EXPECT_EQ(fileAt(path), (json{{"ru", {{"привет", "learned"}}}, {"en", {{"hello", "neverTouch"}}}}));

    program.reload();
    program.waitForPendingWrites();
    EXPECT_EQ(program.state("привет", "ru"), DictionaryWordState::learned);
    EXPECT_EQ(seen["ru"], (std::vector<DictionaryEntry>{{"привет", DictionaryWordState::learned}}));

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

    program.add("omw", "on my way", false);
    EXPECT_FALSE(addon.rule("omw"));
    addon.reload();
    ASSERT_TRUE(addon.rule("omw"));
    EXPECT_EQ(addon.rule("omw")->replacement, "on my way");
}

}  // namespace
}  // namespace tessora
