/*
 * Checks when bringing an application to the front switches the keyboard layout and when it must
 * leave it alone. A RestorerWorld starts on xkb:us with an editor remembered as typed in xkb:ru,
 * so activating the editor would switch unless a test changes something first. Activation reaches
 * the restorer directly or through a simulated click and a posted task. The outcome is read from
 * the current layout, from the list of selections made, and from the log.
 */
#include "actions/AppLayoutRestorer.h"

#include "data/AppLayoutMemory.h"
#include "data/PreferenceKeys.h"
#include "support/CaptureLogSink.h"
#include "support/MemoryPreferencesStore.h"
#include "testing/DesktopKeyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tessora {
namespace {

constexpr const char* editor = "org.example.Editor";
constexpr const char* terminal = "org.example.Terminal";

// A desktop on US (current) and Russian with the program's input-source side, and an
// editor whose user types Russian.
struct RestorerWorld {
    // Four votes are enough for the memory to name a layout; the "too few votes" case below shows
    // that one is not.
    RestorerWorld() {
        for (int i = 0; i < 4; ++i) memory.recordVote("xkb:ru", editor);
    }

    std::string currentLayout() { return desktop.inputSources().currentKeyboardLayout()->id.value_or(""); }
    // The restorer logs this prefix when it switches, so its absence is a further sign that
    // nothing was tried.
    bool switched() { return log.sink().contains("app layout memory:"); }

    // Members are built in this order and destroyed in reverse, so the restorer comes last, after
    // what it is given. Its two callbacks capture this and read the flags when called, which lets
    // a test change paused or granted after construction.
    ScopedLogCapture log;
    SimDesktop desktop;
    DesktopKeyboard keyboard{desktop};
    MemoryPreferencesStore preferences;
    AppLayoutMemory memory{preferences};
    bool paused = false;
    bool granted = true;
    AppLayoutRestorer restorer{{.memory = memory,
                                .preferences = preferences,
                                .resolver = keyboard.resolver,
                                .inputSources = keyboard.inputSources,
                                .isPaused = [this] { return paused; },
                                .isKeyboardAccessGranted = [this] { return granted; }}};
};

class AppLayoutRestorerTest : public ::testing::Test, protected RestorerWorld {};

TEST_F(AppLayoutRestorerTest, SelectsTheRememberedLayoutEvenWithAutoSwitchOff) {
    preferences.setBool(PreferenceKey::autoSwitchEnabled, false);
    restorer.applicationActivated(editor);
    EXPECT_EQ(currentLayout(), "xkb:ru");
    EXPECT_EQ(desktop.inputSources().selections(), std::vector<std::string>{"xkb:ru"});
    const auto records = log.sink().records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().message, "app layout memory: org.example.Editor is typed in xkb:ru — switching");
    EXPECT_EQ(records.front().level, LogLevel::info);
}

TEST(AppLayoutRestorer, LeavesTheLayoutAlone) {
    struct Case {
        std::string name;
        std::function<void(RestorerWorld&)> arrange;
        std::string activated = editor;
    };
    // Every row upsets one condition of a switch that would otherwise happen; rows without a third
    // value activate the editor.
    const Case cases[] = {
        {"no application id", [](auto&) {}, ""},
        {"nothing remembered", [](auto&) {}, terminal},
        {"too few votes", [](auto& w) { w.memory.recordVote("xkb:ru", terminal); }, terminal},
        {"paused", [](auto& w) { w.paused = true; }},
        {"excluded", [](auto& w) { w.preferences.setStringArray(PreferenceKey::excludedApplicationIDs, {editor}); }},
        {"no Accessibility permission", [](auto& w) { w.granted = false; }},
        {"already current",
         [](auto& w) { w.desktop.inputSources().makeCurrent(*w.desktop.inputSources().find("xkb:ru")); }},
        {"layout removed", [](auto& w) { w.desktop.inputSources().remove(*w.desktop.inputSources().find("xkb:ru")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestorerWorld world;
        c.arrange(world);
        // Taken after arrange, because "already current" changes the layout itself: there, before
        // is xkb:ru. makeCurrent does not count as a selection, so the list must still be empty.
        const std::string before = world.currentLayout();
        world.restorer.applicationActivated(c.activated);
        EXPECT_EQ(world.currentLayout(), before);
        EXPECT_TRUE(world.desktop.inputSources().selections().empty());
        EXPECT_FALSE(world.switched());
    }
}

// The application shell's wiring: the workspace's notice, then the handler as a task of its own.
TEST_F(AppLayoutRestorerTest, ClickingAnApplicationBringsBackItsLayout) {
    desktop.launch({terminal, 777, "Terminal"});
    for (int i = 0; i < 4; ++i) memory.recordVote("xkb:us", terminal);
    desktop.workspace().setActivationObserver([this](const RunningApplication& activated) {
        // The id is copied into the task, which runs after the observer has returned and cannot
        // rely on its reference.
        desktop.time().post([this, id = activated.id] { restorer.applicationActivated(id); });
    });

    ASSERT_TRUE(desktop.clickApplication(terminal));
    EXPECT_EQ(currentLayout(), "xkb:us");
    ASSERT_TRUE(desktop.clickApplication(editor));
    EXPECT_EQ(currentLayout(), "xkb:ru");
    ASSERT_TRUE(desktop.clickApplication(terminal));
    EXPECT_EQ(currentLayout(), "xkb:us");
    // Three clicks give two selections: the first finds xkb:us already current and selects
    // nothing.
    EXPECT_EQ(desktop.inputSources().selections(), (std::vector<std::string>{"xkb:ru", "xkb:us"}));
}

}  // namespace
}  // namespace tessora
