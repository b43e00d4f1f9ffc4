#include "actions/TypedTextDeletion.h"

#include "actions/KeySimulator.h"
#include "platform/KeyCodes.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimTextField.h"
#include "support/CaptureLogSink.h"
#include "tests/pipeline/FakeWorkspace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tessora {
namespace {

const SyntheticStep backspace = SyntheticStep::press(KeyCode::deleteKey, 0);
const SyntheticStep controlBackspace = SyntheticStep::press(KeyCode::deleteKey, EventFlag::control);
const SyntheticStep forwardDelete = SyntheticStep::press(KeyCode::forwardDelete, 0);
const SyntheticStep shiftLeft = SyntheticStep::press(KeyCode::left, EventFlag::shift);

std::vector<SyntheticStep> operator+(std::vector<SyntheticStep> first, const std::vector<SyntheticStep>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<SyntheticStep> times(std::size_t count, const SyntheticStep& step) { return {count, step}; }

// The simulated desktop's editor in front, with "hello" in its field and no window on screen.
struct Scene {
    Scene() {
        desktop.field().setText("hello");
        const auto& editor = desktop.frontApplication();
        workspace.front = RunningApplication{editor.id, editor.pid, editor.name};
    }

    SimDesktop desktop;
    SimAccessibility accessibility{desktop};
    FakeWorkspace workspace;
    TypedTextDeletion deletion{accessibility, workspace};
};

class TypedTextDeletionTest : public ::testing::Test {
protected:
    ScopedLogCapture log;
    Scene scene;
};

struct Situation {
    const char* name;
    std::function<void(Scene&)> arrange;
    std::vector<SyntheticStep> steps;
    const char* logged;
};

TEST_F(TypedTextDeletionTest, PicksTheWayToEraseForTheFrontApplication) {
    const std::vector<Situation> situations = {
        {"an ordinary application", [](Scene&) {}, times(3, backspace),
         "deleteTypedText: using regular backspace for <private>"},
        {"two characters selected", [](Scene& s) { s.desktop.field().select(0, 2); },
         std::vector{forwardDelete} + times(3, backspace), "deleteTypedText: deleting 3 characters, selection 2"},
        {"Spotlight open",
         [](Scene& s) { s.accessibility.setOnScreenWindowOwners(std::vector<std::string>{"Dock", "Spotlight"}); },
         times(3, controlBackspace), "deleteTypedText: using Control+Backspace for Spotlight"},
        {"Spotlight open with a selection",
         [](Scene& s) {
             s.desktop.field().selectAll();
             s.accessibility.setOnScreenWindowOwners(std::vector<std::string>{"Spotlight"});
         },
         std::vector{forwardDelete} + times(3, controlBackspace), "isSpotlightActive: Spotlight window detected"},
        {"no window list", [](Scene& s) { s.accessibility.setOnScreenWindowOwners(std::nullopt); },
         times(3, backspace), "deleteTypedText: using regular backspace for <private>"},
        {"OneNote in front",
         [](Scene& s) { s.workspace.front = RunningApplication{"com.microsoft.onenote.mac", 9, "OneNote"}; },
         times(3, shiftLeft) + std::vector{backspace}, "deleteTypedText: using select-and-delete for <private>"},
        {"no front application", [](Scene& s) { s.workspace.front.reset(); }, times(3, backspace),
         "deleteTypedText: cannot determine frontmost app, using default backspace"},
        {"a front application without an id",
         [](Scene& s) { s.workspace.front = RunningApplication{"", 9, "Untitled"}; }, times(3, backspace),
         "deleteTypedText: cannot determine frontmost app, using default backspace"},
        {"a focused element that does not answer",
         [](Scene& s) {
             s.desktop.field().select(0, 2);
             s.accessibility.setFocusedElementAnswers(false);
         },
         times(3, backspace), "deleteTypedText: deleting 3 characters, selection 0"},
    };
    for (const auto& situation : situations) {
        SCOPED_TRACE(situation.name);
        Scene fresh;
        situation.arrange(fresh);
        log.sink().clear();

        EXPECT_EQ(fresh.deletion.deleteTypedText(3), situation.steps);
        EXPECT_TRUE(log.sink().contains(situation.logged));
    }
}

TEST_F(TypedTextDeletionTest, NothingToEraseAsksAndLogsNothing) {
    scene.desktop.field().selectAll();
    EXPECT_TRUE(scene.deletion.deleteTypedText(0).empty());
    EXPECT_TRUE(log.sink().messages().empty());
}

TEST_F(TypedTextDeletionTest, TheApplicationIdStaysOutOfThePersistentLog) {
    scene.deletion.deleteTypedText(1);
    const auto records = log.sink().records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().revealed, "deleteTypedText: using regular backspace for org.example.Editor");
    EXPECT_EQ(records.back().level, LogLevel::debug);
    EXPECT_EQ(records.front().message, "deleteTypedText: deleting 1 characters, selection 0");
    EXPECT_EQ(records.front().level, LogLevel::notice);
}

TEST_F(TypedTextDeletionTest, TheStepsEraseTheTypedWordAndTheSelectionAfterIt) {
    SimDesktop& desktop = scene.desktop;
    desktop.field().setText("");
    desktop.typeText("abc ghbdtn");
    desktop.field().insert("xyz");
    desktop.field().select(10, 3);
    KeySimulator keys(desktop.poster(), desktop.time(), desktop.time());

    keys.performSteps(scene.deletion.deleteTypedText(6), [] {});
    desktop.time().runUntilIdle();

    EXPECT_EQ(desktop.field().text(), "abc ");
}

}  // namespace
}  // namespace tessora
