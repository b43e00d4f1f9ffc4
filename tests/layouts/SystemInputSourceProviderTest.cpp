#include "SimLayoutsFixture.h"

#include "platform/KeyCodes.h"

namespace tessora {
namespace {

class SystemInputSourceProviderTest : public SimLayoutsFixture {
protected:
    // The key presses posted so far, as (key code, flags) of each key-down.
    std::vector<std::pair<std::uint16_t, std::uint64_t>> keyPresses() const {
        std::vector<std::pair<std::uint16_t, std::uint64_t>> presses;
        for (const auto& event : poster.posted()) {
            if (event.type == EventType::keyDown) presses.emplace_back(event.keyCode, event.flags);
        }
        return presses;
    }
    std::vector<std::pair<std::uint16_t, std::uint64_t>> press(std::uint16_t keyCode, std::uint64_t flags) const {
        return {{keyCode, flags}};
    }
};

TEST_F(SystemInputSourceProviderTest, SelectableLayoutsDescribeEachKeyboardLayout) {
    useLayouts({"us", "ru"});
    sources.add({.id = std::nullopt, .localizedName = std::nullopt, .languages = {}, .xkbLayout = "de"});
    sources.add({.id = "ime", .localizedName = "Input method", .languages = {"ja"}, .xkbLayout = ""});
    sources.add({.id = "off", .selectCapable = false, .xkbLayout = "ua"});
    sources.add({.id = "odd", .selectCapable = std::nullopt, .xkbLayout = "ua"});

    const auto layouts = provider.selectableLayouts();
    ASSERT_EQ(layouts.size(), 3u);
    EXPECT_EQ(layouts[0].id, "xkb:us");
    EXPECT_EQ(layouts[0].name, "English (US)");
    EXPECT_EQ(layouts[0].primaryLanguage, "en");
    EXPECT_EQ(layouts[1].primaryLanguage, "ru");
    EXPECT_EQ(layouts[2].id, "unknown");
    EXPECT_EQ(layouts[2].name, "unknown") << "no localized name: named by its id";
    EXPECT_EQ(layouts[2].primaryLanguage, "");
}

TEST_F(SystemInputSourceProviderTest, CurrentLayoutID) {
    EXPECT_FALSE(provider.currentLayoutID());
    useLayouts({"us", "ru"});
    EXPECT_EQ(provider.currentLayoutID(), "xkb:us");
}

TEST_F(SystemInputSourceProviderTest, ActivateDirectSelectsByIdentityOrLogsWhyNot) {
    useLayouts({"us", "ru"});
    provider.activateInputSourceDirect(layout("xkb:us"));
    EXPECT_TRUE(sources.selections().empty());
    EXPECT_TRUE(log.sink().contains("activateInputSourceDirect: 'xkb:us' already active"));

    provider.activateInputSourceDirect(layout("xkb:ru"));
    EXPECT_EQ(provider.currentLayoutID(), "xkb:ru");
    EXPECT_TRUE(log.sink().contains("activateInputSourceDirect: switched to 'xkb:ru'"));

    sources.failNextSelection(-25);
    provider.activateInputSourceDirect(layout("xkb:us"));
    EXPECT_EQ(provider.currentLayoutID(), "xkb:ru");
    EXPECT_TRUE(log.sink().contains("activateInputSourceDirect: selecting the input source failed (status -25)"));
}

TEST_F(SystemInputSourceProviderTest, SelectingALayoutThatVanishedFailsWithAStatus) {
    useLayouts({"us", "ru"});
    const auto ru = layout("xkb:ru");
    sources.remove(ru.source);
    provider.activateInputSourceDirect(ru);
    EXPECT_EQ(provider.currentLayoutID(), "xkb:us");
    EXPECT_TRUE(log.sink().contains("activateInputSourceDirect: selecting the input source failed (status -50)"));
}

TEST_F(SystemInputSourceProviderTest, ActivateInputSourcePostsTheSystemShortcutWithOnlyItsModifiers) {
    useLayouts({"us", "ru"});
    settings.setSymbolicHotkey(60, true, KeyCode::space, 0x40000 | EventFlag::function);
    const double start = time.now();
    provider.activateInputSource(layout("xkb:ru"));
    EXPECT_EQ(keyPresses(), press(KeyCode::space, EventFlag::control));
    EXPECT_TRUE(log.sink().contains(
        "switchToNextInputSource: pressing the switch shortcut of hotkey ID 60 — keyCode=49 modifiers=0x840000"));
    for (const auto& event : poster.posted()) EXPECT_EQ(event.sourceUserData, syntheticMarker);
    EXPECT_EQ(poster.posted().size(), 2u) << "one key-down and one key-up";
    EXPECT_NEAR(time.now() - start, 0.010, 1e-9) << "the key is held 10 ms";
}

TEST_F(SystemInputSourceProviderTest, ActivateInputSourceWithTheActiveLayoutPostsNothing) {
    useLayouts({"us", "ru"});
    settings.setSymbolicHotkey(60, true, KeyCode::space, EventFlag::control);
    provider.activateInputSource(layout("xkb:us"));
    EXPECT_TRUE(poster.posted().empty());
    EXPECT_TRUE(log.sink().contains("activateInputSource: 'xkb:us' is already active"));
}

TEST_F(SystemInputSourceProviderTest, ActivateInputSourceWithoutACurrentLayoutSwitches) {
    useLayouts({"us", "ru"});
    settings.setSymbolicHotkey(60, true, KeyCode::space, EventFlag::control);
    const auto ru = layout("xkb:ru");
    sources.remove(*sources.find("xkb:us"));
    ASSERT_FALSE(provider.currentLayoutID());
    provider.activateInputSource(ru);
    EXPECT_EQ(keyPresses(), press(KeyCode::space, EventFlag::control));
}

TEST_F(SystemInputSourceProviderTest, TheNextSourceShortcutStandsInForADisabledPreviousOne) {
    useLayouts({"us", "ru"});
    settings.setSymbolicHotkey(60, false, KeyCode::space, EventFlag::control);
    settings.setSymbolicHotkey(61, true, KeyCode::space, EventFlag::control | EventFlag::option);
    provider.switchToNextInputSource();
    EXPECT_EQ(keyPresses(), press(KeyCode::space, EventFlag::control | EventFlag::option));
    EXPECT_TRUE(log.sink().contains("readSystemHotkey(60): hotkey 60 exists but is disabled — entry: "));
    EXPECT_TRUE(log.sink().contains("switch shortcut of hotkey ID 61"));
}

TEST_F(SystemInputSourceProviderTest, WithoutAnEnabledShortcutItCyclesDirectly) {
    useLayouts({"us", "ru"});
    settings.setSymbolicHotkey(60, false, KeyCode::space, EventFlag::control);
    settings.setSymbolicHotkey(61, false, KeyCode::space, EventFlag::control);
    provider.switchToNextInputSource();
    EXPECT_TRUE(poster.posted().empty());
    EXPECT_TRUE(log.sink().contains("switchToNext: no enabled hotkey found for IDs [60, 61] — falling back to "
                                    "selecting the next source directly (no indicator)"));
    EXPECT_EQ(provider.currentLayoutID(), "xkb:ru");
}

struct HotkeyCase {
    const char* name;
    std::optional<nlohmann::json> table;
    const char* logged;
};

TEST_F(SystemInputSourceProviderTest, ReadSystemHotkeyRejectsWhatItCannotUse) {
    using nlohmann::json;
    const auto entry = [](json parameters) {
        return json{{"60", {{"enabled", true}, {"value", {{"parameters", parameters}}}}},
                    {"64", {{"enabled", true}}},
                    {"7", {{"enabled", true}}},
                    {"x", {{"enabled", true}}},
                    {"65", {{"enabled", false}}}};
    };
    const HotkeyCase cases[] = {
        {"unreadable", std::nullopt,
         "readSystemHotkey(60): could not read com.apple.symbolichotkeys (sandbox may block cross-app prefs)"},
        {"not a dictionary", json::array({1, 2}), "could not read com.apple.symbolichotkeys"},
        {"missing", json{{"64", {{"enabled", true}}}, {"7", {{"enabled", true}}}, {"x", {{"enabled", true}}}},
         R"(readSystemHotkey(60): ID 60 not present — enabled hotkey IDs in prefs: ["x", "7", "64"])"},
        {"two parameters", entry(json::array({65535, 49})),
         "readSystemHotkey(60): unexpected parameters structure: "},
        {"string key code", entry(json::array({65535, "49", 262144})), "unexpected parameters structure"},
        {"key code beyond 16 bits", entry(json::array({65535, 70000, 262144})), "unexpected parameters structure"},
        {"disabled as a number", json{{"60", {{"enabled", 1}}}}, "hotkey 60 exists but is disabled"},
    };
    for (const auto& c : cases) {
        log.sink().clear();
        settings.setSymbolicHotkeys(c.table);
        EXPECT_FALSE(provider.readSystemHotkey(60)) << c.name;
        EXPECT_TRUE(log.sink().contains(c.logged)) << c.name;
    }
}

TEST_F(SystemInputSourceProviderTest, ReadSystemHotkeyFindsAnEnabledEntry) {
    settings.setSymbolicHotkey(60, true, KeyCode::space, 0x40000);
    const auto hotkey = provider.readSystemHotkey(60);
    ASSERT_TRUE(hotkey);
    EXPECT_EQ(hotkey->keyCode, KeyCode::space);
    EXPECT_EQ(hotkey->modifiers, 0x40000u);
    EXPECT_TRUE(log.sink().contains("readSystemHotkey(60): found keyCode=49 modifiers=0x40000"));
}

TEST_F(SystemInputSourceProviderTest, CyclingAdvancesFromTheLastSelectedIndex) {
    useLayouts({"us", "ru", "de"});
    provider.selectNextInputSource();
    EXPECT_TRUE(log.sink().contains("selectNextInputSource: first call, current index 0 → 1"));
    sources.makeCurrent(*sources.find("xkb:us"));  // the system has not caught up yet
    provider.selectNextInputSource();
    EXPECT_TRUE(log.sink().contains("selectNextInputSource: advancing from cached index 1 → 2"));
    provider.selectNextInputSource();
    EXPECT_EQ(sources.selections(), (std::vector<std::string>{"xkb:ru", "xkb:de", "xkb:us"}));
    EXPECT_TRUE(log.sink().contains("selectNextInputSource: switched to index 0 (status 0)"));
}

TEST_F(SystemInputSourceProviderTest, ADirectActivationMakesTheNextCycleReadTheCurrentSource) {
    useLayouts({"us", "ru", "de"});
    provider.selectNextInputSource();
    provider.activateInputSourceDirect(layout("xkb:de"));
    provider.selectNextInputSource();
    EXPECT_TRUE(log.sink().contains("selectNextInputSource: first call, current index 2 → 0"));
    EXPECT_EQ(provider.currentLayoutID(), "xkb:us");
}

TEST_F(SystemInputSourceProviderTest, CyclingIncludesInputMethodsAndStartsAtZeroWhenCurrentIsUnlisted) {
    useLayouts({"us", "ru"});
    sources.add({.id = "ime", .languages = {"ja"}, .xkbLayout = ""});
    const auto hidden = sources.add({.id = "hidden", .selectCapable = false, .xkbLayout = "de"});
    sources.makeCurrent(*hidden);
    provider.selectNextInputSource();
    EXPECT_TRUE(log.sink().contains("selectNextInputSource: 3 selectable sources found"));
    EXPECT_TRUE(log.sink().contains("first call, current source not in list, defaulting to index 0"));
    provider.selectNextInputSource();
    provider.selectNextInputSource();
    EXPECT_EQ(sources.selections(), (std::vector<std::string>{"xkb:us", "xkb:ru", "ime"}));
}

TEST_F(SystemInputSourceProviderTest, AFailedCycleStillMovesTheCycleOn) {
    useLayouts({"us", "ru", "de"});
    sources.failNextSelection(-1);
    provider.selectNextInputSource();
    EXPECT_TRUE(log.sink().contains("selectNextInputSource: selecting the input source failed (status -1)"));
    provider.selectNextInputSource();
    EXPECT_TRUE(log.sink().contains("advancing from cached index 1 → 2"));
}

TEST_F(SystemInputSourceProviderTest, CyclingWithNoSelectableSourcesLogsAndLeavesTheCycleAlone) {
    sources.add({.id = "hidden", .selectCapable = false, .xkbLayout = "us"});
    provider.selectNextInputSource();
    EXPECT_TRUE(log.sink().contains("selectNextInputSource: no selectable input sources"));
    useLayouts({"ru"});
    provider.selectNextInputSource();
    EXPECT_TRUE(log.sink().contains("first call, current source not in list")) << "still the first call";
}

}  // namespace
}  // namespace tessora
