/*
 * Checks which key steps are chosen to erase text the user has just typed. The deletion asks the
 * focused element, through simulated accessibility, whether something is selected, and returns
 * steps without pressing anything. Most checks compare those steps with an expected list; the last
 * plays them through a KeySimulator and looks at the field.
 */
#include "actions/TypedTextDeletion.h"

#include "actions/KeySimulator.h"
#include "platform/KeyCodes.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimTextField.h"
#include "support/CaptureLogSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tessora {
namespace {

const SyntheticStep backspace = SyntheticStep::press(KeyCode::backspace, 0);
const SyntheticStep forwardDelete = SyntheticStep::press(KeyCode::forwardDelete, 0);

std::vector<SyntheticStep> operator+(std::vector<SyntheticStep> first, const std::vector<SyntheticStep>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// With a count and a step in the braces, the vector is filled with count copies of the step.
std::vector<SyntheticStep> times(std::size_t count, const SyntheticStep& step) { return {count, step}; }

// The simulated desktop's editor in front, with "hello" in its field.
struct Scene {
    Scene() { desktop.field().setText("hello"); }

    SimDesktop desktop;
    SimAccessibility accessibility{desktop};
    TypedTextDeletion deletion{accessibility};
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
};

TEST_F(TypedTextDeletionTest, ErasesASelectionFirstThenOneCharacterABackspace) {
    // A selection costs one forward delete whatever its length, and the three backspaces come on
    // top of it. When the element does not answer, the same selection goes unnoticed and only the
    // backspaces remain.
    const std::vector<Situation> situations = {
        {"nothing selected", [](Scene&) {}, times(3, backspace)},
        {"two characters selected", [](Scene& s) { s.desktop.field().select(0, 2); },
         std::vector{forwardDelete} + times(3, backspace)},
        {"a focused element that does not answer",
         [](Scene& s) {
             s.desktop.field().select(0, 2);
             s.accessibility.setFocusedElementAnswers(false);
         },
         times(3, backspace)},
    };
    for (const auto& situation : situations) {
        SCOPED_TRACE(situation.name);
        Scene fresh;
        situation.arrange(fresh);
        EXPECT_EQ(fresh.deletion.deleteTypedText(3), situation.steps);
    }
}

TEST_F(TypedTextDeletionTest, NothingToEraseAsksAndLogsNothing) {
    // With everything selected, a non-zero count would add a forward delete, so the empty result
    // comes from the zero.
    scene.desktop.field().selectAll();
    EXPECT_TRUE(scene.deletion.deleteTypedText(0).empty());
    EXPECT_TRUE(log.sink().messages().empty());
}

TEST_F(TypedTextDeletionTest, TheStepsEraseTheTypedWordAndTheSelectionAfterIt) {
    SimDesktop& desktop = scene.desktop;
    desktop.field().setText("");
    desktop.typeText("abc ghbdtn");
    desktop.field().insert("xyz");
    // The field holds "abc ghbdtnxyz" and the selection covers "xyz", from offset 10. The forward
    // delete removes it and six backspaces remove "ghbdtn". Without the forward delete, the first
    // backspace would go on the selection and leave "abc g".
    desktop.field().select(10, 3);
    KeySimulator keys(desktop.poster(), desktop.time(), desktop.time());

    keys.performSteps(scene.deletion.deleteTypedText(6), [] {});
    desktop.time().runUntilIdle();

    EXPECT_EQ(desktop.field().text(), "abc ");
}

}  // namespace
}  // namespace tessora
