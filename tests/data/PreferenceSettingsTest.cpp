/*
 * Checks the automatic switching flag and the list of excluded applications against the
 * preferences file beneath them. The fixture opens a store and registers the defaults; restart()
 * repeats that, so later reads come from the file. Settings objects are then built on the store,
 * changed, and compared with the store, the file and the notices sent to observers. The file
 * helpers wait for pending writes first, so an absent file means that nothing was written.
 */
#include "data/AutoSwitchSettings.h"
#include "data/DefaultPreferences.h"
#include "data/ExclusionSettings.h"
#include "data/PreferenceKeys.h"
#include "support/FilePreferencesStore.h"

#include "TemporaryXdgHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tessora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Strings = std::vector<std::string>;

// The preferences file of the program under a temporary XDG home; a new store is a restart.
class PreferenceSettingsTest : public test::TemporaryXdgHome {
protected:
    // The base class is already constructed here, so the path resolves inside the temporary home.
    PreferenceSettingsTest() { restart(); }

    void restart() {
        // The old store must be gone before the new one reads the file, or its late writes could
        // be missed. Defaults are registered again for each store because they are not kept in the
        // file.
        preferences.reset();
        preferences = std::make_unique<FilePreferencesStore>(XdgPaths::preferencesFile());
        registerDefaultPreferences(*preferences);
    }
    json onDisk() const {
        preferences->waitForPendingWrites();
        return json::parse(readFile(XdgPaths::preferencesFile()).value_or("null"), nullptr, false);
    }
    void forgetFile() const {
        // Without the wait, a write still under way could put the file back after its removal.
        preferences->waitForPendingWrites();
        fs::remove(XdgPaths::preferencesFile());
    }
    bool fileWritten() const {
        preferences->waitForPendingWrites();
        return fs::exists(XdgPaths::preferencesFile());
    }

    std::unique_ptr<FilePreferencesStore> preferences;
};

TEST_F(PreferenceSettingsTest, FreshUserReadsTheDefaultsAndNothingIsWritten) {
    EXPECT_TRUE(preferences->boolValue(PreferenceKey::autoSwitchEnabled));
    // The exclusion list has an empty default, whereas the layout memory below has none and reads
    // as no value at all.
    EXPECT_EQ(preferences->stringArray(PreferenceKey::excludedApplicationIDs), Strings{});
    EXPECT_EQ(preferences->string(PreferenceKey::hotkeyTriggerType), "option");
    EXPECT_FALSE(preferences->boolValue(PreferenceKey::tessoraPaused));
    EXPECT_FALSE(preferences->hasStoredValue(PreferenceKey::launchAtLogin)) << "no default of its own";
    EXPECT_EQ(preferences->dictionary(PreferenceKey::appLayoutMemory), std::nullopt);

    AutoSwitchSettings autoSwitch(*preferences);
    ExclusionSettings exclusions(*preferences);
    EXPECT_TRUE(autoSwitch.isEnabled());
    EXPECT_TRUE(exclusions.excludedApplicationIDs().empty());
    EXPECT_FALSE(fileWritten());
}

// What a file holds decides what the settings start with; the defaults fill only the gaps.
TEST_F(PreferenceSettingsTest, SettingsStartFromTheFileAsItIs) {
    struct Case {
        std::string file;
        bool autoSwitch;
        Strings excluded;
    };
    // Each value is judged by itself: the number 3 in the list makes the whole list read as empty,
    // while the flag beside it still counts. A file that does not parse, or is no object, gives
    // the defaults for everything. The string of NUL bytes needs its explicit length, since a
    // plain literal would end at the first one.
    const Case cases[] = {
        {R"({"autoSwitchEnabled": false, "excludedBundleIDs": ["org.a", "org.b"]})", false, {"org.a", "org.b"}},
        {R"({"hotkeyTriggerType": "fn"})", true, {}},
        {R"({"autoSwitchEnabled": false, "excludedBundleIDs": ["org.a", 3]})", false, {}},
        {R"({"autoSwitchEnabled": "yes", "excludedBundleIDs": "org.a"})", true, {}},  // another kind: the default
        {R"({"autoSwitchEnabled": false, "excludedBundleIDs": ["or)", true, {}},       // half-written
        {std::string("\0\0\0\0", 4), true, {}},
        {"[]", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(XdgPaths::preferencesFile(), c.file);
        restart();
        EXPECT_EQ(AutoSwitchSettings(*preferences).isEnabled(), c.autoSwitch);
        EXPECT_EQ(ExclusionSettings(*preferences).excludedApplicationIDs(), c.excluded);
    }
}

TEST_F(PreferenceSettingsTest, AutoSwitchChangesAreStoredAtOnceAndObserved) {
    AutoSwitchSettings settings(*preferences);
    std::vector<bool> heard;
    settings.addObserver([&](bool enabled) { heard.push_back(enabled); });

    settings.setEnabled(false);
    EXPECT_FALSE(settings.isEnabled());
    EXPECT_FALSE(preferences->boolValue(PreferenceKey::autoSwitchEnabled)) << "the next word reads it";
    // The file holds the changed key alone; registered defaults do not leak into it.
    EXPECT_EQ(onDisk(), json({{"autoSwitchEnabled", false}}));
    FilePreferencesStore reopened(XdgPaths::preferencesFile());
    EXPECT_FALSE(AutoSwitchSettings(reopened).isEnabled());

    settings.setEnabled(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // A value equal to the default is still stored and does not remove the key.
    EXPECT_EQ(onDisk(), json({{"autoSwitchEnabled", true}}));
}

TEST_F(PreferenceSettingsTest, AddTrimsSpacesAndTabsOnly) {
    // Wide Unicode spaces are trimmed like ordinary ones, but a line break stays part of the id.
    // Input that is empty after trimming is ignored and creates no file.
    const std::pair<std::string, Strings> cases[] = {
        {" org.example.Mail\t", {"org.example.Mail"}},
        {"\u00A0\u3000org.example.Mail\u2003", {"org.example.Mail"}},
        {"org.example.Mail\n", {"org.example.Mail\n"}},
        {" \t ", {}},
        {"", {}},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        forgetFile();
        restart();
        ExclusionSettings settings(*preferences);
        settings.add(input);
        EXPECT_EQ(settings.excludedApplicationIDs(), expected);
        EXPECT_EQ(fileWritten(), !expected.empty());
    }
}

TEST_F(PreferenceSettingsTest, AddingAListedIdChangesNothingAndWritesNothing) {
    ExclusionSettings settings(*preferences);
    int notices = 0;
    settings.addObserver([&](const Strings&) { ++notices; });
    settings.add("org.example.Mail");
    settings.add("org.example.Terminal");
    // The store keeps its values in memory; only the file goes, so any write by the next add would
    // show.
    forgetFile();

    // Trimming comes before the search for duplicates, so this is the listed id again. The two
    // notices counted below belong to the first two adds.
    settings.add(" org.example.Mail ");
    EXPECT_EQ(settings.excludedApplicationIDs(), (Strings{"org.example.Mail", "org.example.Terminal"}));
    EXPECT_FALSE(fileWritten());
    EXPECT_EQ(notices, 2);

    settings.add("org.example.mail");
    EXPECT_EQ(settings.excludedApplicationIDs().back(), "org.example.mail") << "letter case makes another id";
}

TEST_F(PreferenceSettingsTest, RemoveDropsEveryCopyAndKeepsTheOrder) {
    writeFile(XdgPaths::preferencesFile(), R"({"excludedBundleIDs": ["a", "b", "a", "c", "A"]})");
    restart();
    ExclusionSettings settings(*preferences);
    std::vector<Strings> heard;
    settings.addObserver([&](const Strings& ids) { heard.push_back(ids); });

    // Both copies of "a" go in one change with one notice, and "A" stays because letter case
    // matters.
    settings.remove("a");
    EXPECT_EQ(settings.excludedApplicationIDs(), (Strings{"b", "c", "A"}));
    EXPECT_EQ(onDisk(), json({{"excludedBundleIDs", {"b", "c", "A"}}}));

    settings.remove("missing");
    EXPECT_EQ(settings.excludedApplicationIDs(), (Strings{"b", "c", "A"}));
    EXPECT_EQ(onDisk(), json({{"excludedBundleIDs", {"b", "c", "A"}}}));
    EXPECT_EQ(heard, (std::vector<Strings>{{"b", "c", "A"}})) << "observers hear changes only";
}

TEST_F(PreferenceSettingsTest, IsExcludedMatchesExactlyWhatIsStoredNow) {
    writeFile(XdgPaths::preferencesFile(), R"({"excludedBundleIDs": ["org.example.Mail", ""]})");
    restart();
    const std::pair<std::string, bool> cases[] = {
        {"org.example.Mail", true},
        {"org.example.mail", false},
        {"org.example.Mail ", false},
        {"org.example", false},
        {"", false},  // an application without an id, even with an empty id listed
    };
    for (const auto& [id, excluded] : cases) {
        // Asks the store directly, without a settings object, so each call sees the list as it
        // stands at that moment.
        EXPECT_EQ(ExclusionSettings::isExcluded(*preferences, id), excluded) << id;
    }

    preferences->setStringArray(PreferenceKey::excludedApplicationIDs, {"org.example.Terminal"});
    EXPECT_FALSE(ExclusionSettings::isExcluded(*preferences, "org.example.Mail"));
    EXPECT_TRUE(ExclusionSettings::isExcluded(*preferences, "org.example.Terminal"));
    // Text in place of a list counts as no list, even when it equals the id being asked about.
    preferences->setString(PreferenceKey::excludedApplicationIDs, "org.example.Terminal");
    EXPECT_FALSE(ExclusionSettings::isExcluded(*preferences, "org.example.Terminal"));
}

}  // namespace
}  // namespace tessora
