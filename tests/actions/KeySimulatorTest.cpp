/*
 * Checks how synthetic keystrokes are built, paced and posted, on a simulated desktop whose clock
 * moves only when told to. performSteps plays a list over later turns of the clock and reports
 * through a completion, while simulateTyping spends the time inside the call. Results are read at
 * three points: the events posted, those an event tap sees, and the text that ends up in the
 * field. A poster with a fixed ration of events stands in for a system that cannot create more.
 */
#include "actions/KeySimulator.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimTextField.h"
#include "support/CaptureLogSink.h"
#include "support/Unicode.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

// A poster that can make only so many events, as a system out of resources.
class RationedPoster : public EventPoster {
public:
    // The ration counts events, not steps: a step needs a key down and a key up, so 2 pays for one
    // step and 3 for one and a half.
    RationedPoster(EventPoster& system, int events) : system_(system), left_(events) {}
    std::optional<KeyboardEvent> createKeyEvent(std::uint16_t keyCode, bool keyDown) override {
        // Checked before the decrement, so a spent ration stays at zero and goes on refusing.
        if (left_ == 0) return std::nullopt;
        --left_;
        return system_.createKeyEvent(keyCode, keyDown);
    }
    void post(const KeyboardEvent& event) override { system_.post(event); }
    double keystrokeSpacing() const override { return system_.keystrokeSpacing(); }

private:
    EventPoster& system_;
    int left_;
};

class KeySimulatorTest : public ::testing::Test {
protected:
    KeySimulatorTest() {
        // The mask has only the keyDown bit, so the tap records one event per key press although
        // two are posted.
        tap = desktop.tapService().createTap(std::uint64_t{1} << static_cast<int>(EventType::keyDown),
                                             [this](KeyboardEvent& event) {
                                                 seenByTap.push_back(event);
                                                 return TapVerdict::pass;
                                             });
        tap->setEnabled(true);
    }
    KeySimulator rationed(int events) {
        // Kept in the fixture because the returned simulator goes on using it after this call.
        // Another call replaces it, so a simulator from an earlier call must not be used
        // afterwards.
        poster = std::make_unique<RationedPoster>(desktop.poster(), events);
        return KeySimulator(*poster, desktop.time(), desktop.time());
    }

    ScopedLogCapture log;
    SimDesktop desktop;
    KeySimulator keys{desktop.poster(), desktop.time(), desktop.time()};
    std::unique_ptr<RationedPoster> poster;
    std::unique_ptr<EventTap> tap;
    std::vector<KeyboardEvent> seenByTap;
    int completions = 0;
};

TEST_F(KeySimulatorTest, ReplacesAWordStepByStepThroughTheTap) {
    desktop.typeText("ghbdtn ");
    // Drops the user's own key presses, so that the count at the end covers synthetic ones alone.
    seenByTap.clear();
    // Seven backspaces, one for each letter of "ghbdtn" and one for the space, then seven
    // characters: 14 steps, hence 0.140 s, 28 posted events and 14 seen by the tap.
    std::vector<SyntheticStep> steps(7, SyntheticStep::press(KeyCode::backspace, 0));
    for (const auto& character : Unicode::graphemes("привет ")) steps.push_back(SyntheticStep::character(character));
    const double start = desktop.time().now();
    double finished = 0;

    keys.performSteps(steps, [&] {
        ++completions;
        finished = desktop.time().now();
    });
    desktop.time().runUntilIdle();

    EXPECT_EQ(desktop.field().text(), "привет ");
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(finished - start, 0.140, 1e-6) << "10 ms a step";
    EXPECT_TRUE(log.sink().contains("simulateTyping: 7 characters"));
    ASSERT_EQ(desktop.postedEvents().size(), 2 * steps.size());
    for (const auto& event : desktop.postedEvents()) EXPECT_EQ(event.sourceUserData, syntheticMarker);
    ASSERT_EQ(seenByTap.size(), steps.size());
    // The delivered events also include the user's typing, so the marker picks out the synthetic
    // ones.
    for (const auto& delivered : desktop.deliveredEvents()) {
        if (delivered.event.sourceUserData == syntheticMarker) {
            EXPECT_FALSE(delivered.dropped);
        }
    }
}

TEST_F(KeySimulatorTest, AnEmptyListCompletesOnceOnALaterTurn) {
    keys.performSteps({}, [&] { ++completions; });
    // The completion must not run inside the call, even with nothing to play, so a caller can
    // finish its own work first.
    EXPECT_EQ(completions, 0);
    desktop.time().runUntilIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(log.sink().contains("simulateTyping"));
}

TEST_F(KeySimulatorTest, AStepThatCannotBeMadeEndsThePlayButStillCompletes) {
    auto limited = rationed(2);
    // "a" uses up both events, "b" cannot be made and "c" is not typed; the completion still runs
    // once, so a caller waiting for it is not left hanging.
    limited.performSteps({SyntheticStep::character("a"), SyntheticStep::character("b"), SyntheticStep::character("c")},
                         [&] { ++completions; });
    desktop.time().runUntilIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(desktop.field().text(), "a");
    EXPECT_TRUE(log.sink().contains("KeySimulator: failed to create key events"));
}

TEST_F(KeySimulatorTest, ACharacterStepCarriesTheWholeCharacterAndNoFlags) {
    const auto events = keys.makeEvents(SyntheticStep::character("😀"));
    ASSERT_TRUE(events);
    for (const KeyboardEvent& event : {events->first, events->second}) {
        // The emoji lies outside the 16-bit range and takes a surrogate pair; both units must
        // travel in one event, as half a pair is no character.
        EXPECT_EQ(Unicode::toUtf16(event.text).size(), 2u);
        EXPECT_EQ(event.keyCode, 0);
        EXPECT_EQ(event.flags, 0u);
        EXPECT_EQ(event.sourceUserData, syntheticMarker);
    }
    EXPECT_EQ(events->first.type, EventType::keyDown);
    EXPECT_EQ(events->second.type, EventType::keyUp);
}

TEST_F(KeySimulatorTest, APressCarriesExactlyItsOwnModifiers) {
    // Control is physically held while the step asks for Shift. The posted flags must be Shift
    // alone, or the application would receive a different shortcut.
    desktop.pressModifier(KeyCode::leftControl);
    keys.performSteps({SyntheticStep::press(KeyCode::left, EventFlag::shift)}, [&] { ++completions; });
    desktop.time().runUntilIdle();
    ASSERT_EQ(desktop.postedEvents().size(), 2u);
    for (const auto& event : desktop.postedEvents()) EXPECT_EQ(event.flags, EventFlag::shift);
}

TEST_F(KeySimulatorTest, PostKeyPressReportsEventsItCannotMake) {
    // One event covers the key down but not the key up. Nothing may be posted then, since a lone
    // key down would leave the key pressed.
    auto limited = rationed(1);
    EXPECT_FALSE(limited.postKeyPress(KeyCode::space, EventFlag::control));
    EXPECT_TRUE(desktop.postedEvents().empty());
    EXPECT_TRUE(log.sink().contains("KeySimulator.postKeyPress: failed to create the key events for keyCode=57"));
}

TEST_F(KeySimulatorTest, SimulateTypingBlocksTenMillisecondsACharacterAndStopsAtAFailure) {
    const double start = desktop.time().now();
    keys.simulateTyping("hé😀");
    // Three characters as the user sees them, whatever their length in bytes, at 10 ms each. The
    // clock has already moved when the call returns.
    EXPECT_NEAR(desktop.time().now() - start, 0.030, 1e-9);
    EXPECT_TRUE(log.sink().contains("simulateTyping: 3 characters"));
    desktop.time().runUntilIdle();
    EXPECT_EQ(desktop.field().text(), "hé😀");

    // "x" takes two events; "y" gets its key down but no key up, so neither it nor "z" reaches the
    // field.
    auto limited = rationed(3);
    limited.simulateTyping("xyz");
    desktop.time().runUntilIdle();
    EXPECT_EQ(desktop.field().text(), "hé😀x");
}

}  // namespace
}  // namespace tessora
