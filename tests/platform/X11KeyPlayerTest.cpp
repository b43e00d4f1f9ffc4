/*
 * Checks the player that turns a list of synthetic steps into timed key events. Calling play()
 * only starts the work; the simulated clock has to run before events are posted, reach the tap and
 * change the text field, and the completion comes last. The tests cover the pace, cutting a play
 * short, running out of events, and what the events carry.
 */
#include "platform/x11/X11KeyPlayer.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimTextField.h"
#include "support/Unicode.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

// A poster that can make only so many events, as a system out of resources.
class RationedPoster : public EventPoster {
public:
    RationedPoster(EventPoster& system, int events) : system_(system), left_(events) {}
    // Counts events, not keystrokes: a step takes two, one down and one up. Posting is not
    // rationed, so what could be made still goes out.
    std::optional<KeyboardEvent> createKeyEvent(std::uint16_t keyCode, bool keyDown) override {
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

// The player over the simulated desktop, whose poster waits 5 ms between a key's down and
// up and before the next, and whose program's tap passes everything and notes it.
class X11KeyPlayerTest : public ::testing::Test {
protected:
    X11KeyPlayerTest() {
        // The mask has the key-down bit alone, so the tap notes one event for each step, not two.
        tap = desktop.tapService().createTap(std::uint64_t{1} << static_cast<int>(EventType::keyDown),
                                             [this](KeyboardEvent& event) {
                                                 seenByTap.push_back(event);
                                                 return TapVerdict::pass;
                                             });
        tap->setEnabled(true);
    }
    // Gives one backspace for each erased character, then one step for each grapheme, so a letter
    // with its combining marks is typed as a whole.
    static std::vector<SyntheticStep> replacing(std::size_t erased, std::string_view typed) {
        std::vector<SyntheticStep> steps(erased, SyntheticStep::press(KeyCode::backspace, 0));
        for (const auto& character : Unicode::graphemes(typed)) steps.push_back(SyntheticStep::character(character));
        return steps;
    }

    // Declared first, as the tap and the player are made from it and have to be gone before it is.
    SimDesktop desktop;
    std::unique_ptr<EventTap> tap;
    X11KeyPlayer keys{desktop.poster(), desktop.time()};
    std::vector<KeyboardEvent> seenByTap;
    int completions = 0;
};

TEST_F(X11KeyPlayerTest, ReplacesAWordStepByStepThroughTheTapAtThePostersPace) {
    desktop.typeText("ghbdtn ");
    // The typing above went through the tap as well; what is counted below should be the player's
    // events alone.
    seenByTap.clear();
    const auto steps = replacing(7, "привет ");
    const double start = desktop.time().now();
    double finished = 0;

    keys.play(steps, [&] {
        ++completions;
        finished = desktop.time().now();
    });
    desktop.time().runUntilIdle();

    EXPECT_EQ(desktop.field().text(), "привет ");
    EXPECT_EQ(completions, 1);
    // Seven backspaces and seven characters make 14 steps, 14 × 10 ms = 140 ms. The wait after the
    // last key-up is included, so completion comes after it.
    EXPECT_NEAR(finished - start, 0.140, 1e-6) << "10 ms a step";
    ASSERT_EQ(desktop.postedEvents().size(), 2 * steps.size());
    for (const auto& event : desktop.postedEvents()) EXPECT_EQ(event.marker, syntheticMarker);
    EXPECT_EQ(seenByTap.size(), steps.size());
}

TEST_F(X11KeyPlayerTest, FinishingNowPostsTheRestAtOnceAndStillCompletesOnce) {
    desktop.typeText("ghbdtn ");
    keys.play(replacing(7, "привет "), [&] { ++completions; });
    // Three and a half steps at 10 ms, so the cut falls inside the fourth backspace, with keys on
    // both sides of it.
    desktop.time().advance(0.035);
    const double cut = desktop.time().now();

    keys.finishNow();
    desktop.time().runReady();

    EXPECT_EQ(desktop.field().text(), "привет ");
    EXPECT_EQ(desktop.time().now(), cut) << "nothing waited";
    EXPECT_EQ(completions, 1);
    // Lets any wait left over from the cut play run out: it must neither post a key twice nor
    // complete again.
    desktop.time().runUntilIdle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(desktop.field().text(), "привет ");
}

TEST_F(X11KeyPlayerTest, EveryPlayCompletesOnceOnALaterTurnAlsoWhenItsKeysCannotBeMade) {
    // Two events are enough for the down and up of "a"; "b" finds none left, and the play still
    // completes.
    RationedPoster rationed(desktop.poster(), 2);
    X11KeyPlayer limited(rationed, desktop.time());
    keys.play({}, [&] { ++completions; });
    limited.play({SyntheticStep::character("a"), SyntheticStep::character("b"), SyntheticStep::character("c")},
                 [&] { ++completions; });
    // Not even an empty play calls back from within play(), so a caller can finish its own
    // bookkeeping first.
    EXPECT_EQ(completions, 0);
    desktop.time().runUntilIdle();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(desktop.field().text(), "a");
}

TEST_F(X11KeyPlayerTest, ACharacterGoesWholeWithoutTheHeldModifiersAndAPressWithExactlyItsOwn) {
    const auto character = keys.makeEvents(SyntheticStep::character("😀"));
    ASSERT_TRUE(character);
    for (const KeyboardEvent& event : {character->first, character->second}) {
        EXPECT_EQ(event.text, "😀");
        EXPECT_EQ(event.keyCode, 0);
        EXPECT_EQ(event.flags, 0u);
    }
    EXPECT_EQ(character->first.type, EventType::keyDown);
    EXPECT_EQ(character->second.type, EventType::keyUp);

    desktop.pressModifier(KeyCode::leftControl);
    keys.play({SyntheticStep::press(KeyCode::left, EventFlag::shift)}, [] {});
    desktop.time().runUntilIdle();
    // Just the pair from play(): makeEvents() builds events without posting them, and the held
    // Control key is the user's, not a posted event. Its flag must not leak into the press.
    ASSERT_EQ(desktop.postedEvents().size(), 2u);
    for (const auto& event : desktop.postedEvents()) EXPECT_EQ(event.flags, EventFlag::shift);
}

}  // namespace
}  // namespace tessora
