#include "SimDesktopFixture.h"

#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimShortcutKeys.h"
#include "platform/sim/SimTextField.h"
#include "support/FalseWarnings.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace tessora {
namespace {

constexpr std::uint16_t keyC = SimShortcutKey::c;

class SimEventRoutingTest : public SimDesktopFixture {};

TEST_F(SimEventRoutingTest, DroppedKeyDownsNeverReachTheApplication) {
    installTap([](KeyboardEvent& event) { return event.text == "x" ? TapVerdict::drop : TapVerdict::pass; });

    ASSERT_TRUE(desktop.typeText("xaxb"));

    EXPECT_EQ(desktop.field().text(), "ab");
    // The key-up of a dropped x still arrives, because the tap does not watch key-ups and its
    // verdict covers the key-down alone.
    EXPECT_EQ(trace(), "Dx/tap/drop Ux Da/tap Ua Dx/tap/drop Ux Db/tap Ub");
}

TEST_F(SimEventRoutingTest, TheCallbackRunsOnALaterTurnAndMayRewriteTheEvent) {
    installTap([](KeyboardEvent& event) {
        TESSORA_GCC12_FALSE_RESTRICT_BEGIN
        event.text = "b";
        TESSORA_GCC12_FALSE_RESTRICT_END
        return TapVerdict::pass;
    });

    postText("a");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(desktop.field().text(), "");
    EXPECT_TRUE(desktop.deliveredEvents().empty());

    desktop.time().runReady();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].marker, marker);
    EXPECT_EQ(desktop.field().text(), "b");
    EXPECT_EQ(trace(), "Db/tap Ua");
}

TEST_F(SimEventRoutingTest, EventsPostedByTheCallbackQueueBehindWhatIsAlreadyWaiting) {
    installTap([this](KeyboardEvent& event) {
        // The posted "!" comes back through this same callback, so it must not match here, or each
        // one would post another without end.
        if (event.text == "a" || event.text == "1") {
            postText("!");
        }
        return TapVerdict::pass;
    });

    // The user's key-up is queued before the callback sees the key-down.
    desktop.pressKey(KeyCode::a);
    EXPECT_EQ(trace(), "Da/tap Ua D!/tap U!");

    // Both presses are queued before the callback first runs. The "!" posted while 1 is handled
    // therefore lands behind 2, and the field gains "12!" and not "1!2".
    postText("1");
    postText("2");
    desktop.time().runReady();
    EXPECT_EQ(desktop.field().text(), "a!12!");
    EXPECT_EQ(trace(), "Da/tap Ua D!/tap U! D1/tap U1 D2/tap U2 D!/tap U!");
}

TEST_F(SimEventRoutingTest, WithTheTapDisabledPostedEventsArriveAtOnceAndInOrder) {
    installTap();
    tap->setEnabled(false);
    desktop.field().setText("hello");
    desktop.field().selectAll();

    // The program copies, erases and reads the clipboard while blocking the main thread.
    postPress(keyC, EventFlag::control);
    postPress(KeyCode::backspace, 0);

    EXPECT_EQ(desktop.clipboard().string(), "hello");
    EXPECT_EQ(desktop.field().text(), "");
    EXPECT_EQ(trace(), "D#46 U#46 D#14 U#14");
    EXPECT_TRUE(seen.empty());
}

TEST_F(SimEventRoutingTest, NothingOvertakesAnEventWaitingForTheTap) {
    installTap({}, maskOf(EventType::keyDown));
    desktop.field().setText("hello");
    desktop.field().selectAll();

    postPress(keyC, EventFlag::control);
    EXPECT_EQ(desktop.clipboard().string(), std::nullopt);
    EXPECT_TRUE(desktop.deliveredEvents().empty());

    // A tap that stops watching lets the waiting events go without a turn of the main queue.
    tap->setEnabled(false);
    EXPECT_EQ(desktop.clipboard().string(), "hello");
    EXPECT_EQ(trace(), "D#46 U#46");

    desktop.time().runReady();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(desktop.deliveredEvents().size(), 2u);
}

TEST_F(SimEventRoutingTest, ADisabledTapSeesNothingUntilEnabled) {
    installTap();
    tap->setEnabled(false);
    ASSERT_TRUE(desktop.typeText("a"));
    desktop.time().runUntilIdle();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(desktop.field().text(), "a");

    tap->setEnabled(true);
    ASSERT_TRUE(desktop.typeText("b"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "b");
    EXPECT_EQ(trace(), "Da Ua Db/tap Ub");
}

TEST_F(SimEventRoutingTest, KeyUpsNeverReachTheCallback) {
    installTap();

    desktop.pressModifier(KeyCode::leftShift);
    ASSERT_TRUE(desktop.typeText("Hi"));
    desktop.releaseModifier(KeyCode::leftShift);
    desktop.click();

    EXPECT_EQ(trace(), "F#42/tap DH/tap UH DI/tap UI F#42/tap M#0/tap");
}

TEST_F(SimEventRoutingTest, ATapLetGoOfInsideItsCallbackSeesNothingMore) {
    installTap([this](KeyboardEvent&) {
        // Letting go of the tap stops further calls, but the verdict returned afterwards still
        // holds: a is dropped, and b arrives without /tap.
        tap.reset();
        return TapVerdict::drop;
    });

    ASSERT_TRUE(desktop.typeText("ab"));

    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(desktop.field().text(), "b");
    EXPECT_EQ(trace(), "Ua Da/tap/drop Db Ub") << "the key-up went on while the callback ran";
}

// The hotkey works this way: inside the callback it turns its tap off, posts Ctrl+C,
// waits and reads the clipboard, which the application must have filled meanwhile.
TEST_F(SimEventRoutingTest, KeysPostedWhileTheCallbackHasTurnedItsTapOffReachTheApplicationAtOnce) {
    desktop.field().setText("word");
    desktop.field().select(0, 4);
    std::optional<std::string> copied;
    installTap([&](KeyboardEvent& event) {
        if (event.keyCode != KeyCode::f) return TapVerdict::pass;
        tap->setEnabled(false);
        postPress(keyC, EventFlag::control);
        copied = desktop.clipboard().string();
        tap->setEnabled(true);
        return TapVerdict::drop;
    });

    desktop.pressKey(KeyCode::f);

    EXPECT_EQ(copied, "word");
    EXPECT_EQ(trace(), "Uf D#46 U#46 Df/tap/drop");
}

TEST_F(SimEventRoutingTest, ANewTapReplacesTheOldOne) {
    installTap();
    // The old tap is kept alive here, so that it is the arrival of the new one, and not its own
    // destruction, that turns it off.
    const auto first = std::move(tap);
    installTap();

    ASSERT_TRUE(desktop.typeText("a"));

    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(seen.size(), 1u);  // both taps note into seen
}

TEST_F(SimEventRoutingTest, TapCreationCanBeRefused) {
    desktop.tapService().setTapCreationFails(true);
    EXPECT_EQ(desktop.tapService().createTap(programMask, [](KeyboardEvent&) { return TapVerdict::pass; }), nullptr);

    ASSERT_TRUE(desktop.typeText("a"));
    EXPECT_EQ(desktop.field().text(), "a");
}

TEST_F(SimEventRoutingTest, PostedEventsAreStampedForTheFrontApplicationAndKept) {
    desktop.time().sleep(0.25);
    const auto event = desktop.poster().createKeyEvent(KeyCode::s, true);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->timestamp, 1'000'250'000'000u);
    EXPECT_EQ(event->targetPid, 4242);
    EXPECT_EQ(event->flags, 0u);
    EXPECT_EQ(event->text, "");

    postText("é");
    ASSERT_EQ(desktop.postedEvents().size(), 2u);
    EXPECT_EQ(desktop.postedEvents()[0].text, "é");
    EXPECT_EQ(desktop.postedEvents()[0].marker, marker);
    EXPECT_EQ(desktop.field().text(), "é");

    desktop.poster().setCreationFails(true);
    EXPECT_EQ(desktop.poster().createKeyEvent(KeyCode::s, true), std::nullopt);
}

}  // namespace
}  // namespace tessora
