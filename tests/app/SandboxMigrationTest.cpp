/*
 * Checks the one-time import of settings and learned words from an old Flatpak folder into the
 * program's present places. The tests lay out old files under a temporary home, run the migration
 * and look at the preferences store, the new dictionary file and the log. Values already present
 * win over old ones. A stored flag marks the migration as done, also when there was nothing to
 * import or nothing could be read, and a later run stops at that flag.
 */
#include "app/SandboxMigration.h"

#include "data/PreferenceKeys.h"
#include "support/AtomicFile.h"
#include "support/CaptureLogSink.h"
#include "support/MemoryPreferencesStore.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

constexpr const char* nothingReadable =
    "sandbox migration: the Flatpak folder is there but nothing in it could be read — access was "
    "likely denied; its settings and learned words need copying by hand";

class SandboxMigrationTest : public ::testing::Test {
protected:
    std::filesystem::path container() const { return home / ".var" / "app" / "com.tessora.app"; }
    std::filesystem::path newDictionary() const { return home / "data" / "Tessora" / "learned.json"; }
    // ASSERT_TRUE returns from this helper alone; the calling test goes on, already marked as
    // failed.
    void oldPreferences(const std::string& text) {
        ASSERT_TRUE(AtomicFile::write(container() / "config" / "com.tessora.app.json", text));
    }
    void oldDictionary(const std::string& text) {
        ASSERT_TRUE(AtomicFile::write(container() / "data" / "Tessora" / "learned.json", text));
    }
    // Builds a new migration for every call, so what carries over between runs is the stored flag
    // and the files.
    void migrate() { SandboxMigration(preferences, {home.path(), home / "data" / "Tessora"}).run(); }
    bool done() const { return preferences.boolValue(PreferenceKey::sandboxMigrationDone); }

    test::TemporaryDirectory home;
    MemoryPreferencesStore preferences;
    ScopedLogCapture log;
};

TEST_F(SandboxMigrationTest, WithoutAnOldContainerItIsMarkedDoneQuietly) {
    migrate();
    EXPECT_TRUE(done());
    EXPECT_FALSE(log.sink().contains("sandbox migration"));
}

TEST_F(SandboxMigrationTest, OldPreferencesFillOnlyWhatIsNotSetAndTheDictionaryIsCopied) {
    // Set before the run, to compete with the old file's list.
    preferences.setStringArray(PreferenceKey::excludedApplicationIDs, {"kept"});
    // Two of these five keys count as imported, autoSwitchEnabled and hotkeyMode. The exclusion
    // list is already set, the old done flag is not counted, and 1.5 is of a kind the store does
    // not hold.
    oldPreferences(R"({"autoSwitchEnabled": false, "excludedBundleIDs": ["old"], "sandboxMigrationDone": false,
                       "hotkeyMode": "doubleTap", "volume": 1.5})");
    oldDictionary(R"({"en": []})");
    migrate();

    // Asked separately because a false value alone would not show that it was stored.
    EXPECT_TRUE(preferences.hasStoredValue(PreferenceKey::autoSwitchEnabled));
    EXPECT_FALSE(preferences.boolValue(PreferenceKey::autoSwitchEnabled)) << "switching starts off as before";
    EXPECT_EQ(preferences.stringArray(PreferenceKey::excludedApplicationIDs), std::vector<std::string>{"kept"})
        << "the current value wins";
    EXPECT_EQ(preferences.string("hotkeyMode"), "doubleTap");
    EXPECT_FALSE(preferences.hasStoredValue("volume")) << "not a kind of the store";
    EXPECT_EQ(AtomicFile::read(newDictionary()), R"({"en": []})");
    EXPECT_TRUE(log.sink().contains("sandbox migration: imported 2 preference keys, dictionary copied: true"));
    EXPECT_TRUE(done());
}

TEST_F(SandboxMigrationTest, AnExistingDictionaryIsNeverOverwritten) {
    // Neither "old" nor "new" is valid JSON; they only need to differ, so that the surviving file
    // can be recognised.
    oldDictionary("old");
    ASSERT_TRUE(AtomicFile::write(newDictionary(), "new"));
    oldPreferences(R"({"autoSwitchEnabled": false})");
    migrate();
    EXPECT_EQ(AtomicFile::read(newDictionary()), "new");
    // Keeping the new dictionary is no failure: the preferences are still imported and the message
    // reports the two results separately.
    EXPECT_TRUE(log.sink().contains("sandbox migration: imported 1 preference keys, dictionary copied: false"));
}

TEST_F(SandboxMigrationTest, AContainerWithNothingReadableIsReportedAndStillMarkedDone) {
    // The first text does not parse; the second is valid JSON but an array, with no keys to
    // import. No old dictionary exists either, so nothing at all can be read.
    for (const char* damaged : {"not json", "[1, 2]"}) {
        // Without this reset the second round would stop at the flag set by the first, and without
        // clearing the log the first round's message would satisfy the second check.
        preferences.setBool(PreferenceKey::sandboxMigrationDone, false);
        log.sink().clear();
        oldPreferences(damaged);
        migrate();
        EXPECT_TRUE(log.sink().contains(nothingReadable)) << damaged;
        EXPECT_TRUE(done());
    }
}

TEST_F(SandboxMigrationTest, ItRunsOnlyOnce) {
    preferences.setBool(PreferenceKey::sandboxMigrationDone, true);
    // There is something to import, so the untouched preference shows that the flag alone stopped
    // the run.
    oldPreferences(R"({"autoSwitchEnabled": false})");
    migrate();
    EXPECT_FALSE(preferences.hasStoredValue(PreferenceKey::autoSwitchEnabled));
    EXPECT_FALSE(log.sink().contains("sandbox migration"));
}

}  // namespace
}  // namespace tessora
