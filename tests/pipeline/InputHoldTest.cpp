#include "pipeline/InputHold.h"

#include "pipeline/HeldKeyRouter.h"
#include "platform/EventPoster.h"
#include "platform/KeyCodes.h"
#include "support/CaptureLogSink.h"
#include "testing/DesktopKeyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tessora {
namespace {

// Keeps what is posted instead of typing it, so that each test decides when a fence is back.
class RecordingPoster : public EventPoster {
public:
    std::optional<KeyboardEvent> createKeyEvent(std::uint16_t keyCode, bool keyDown) override {
        if (!canCreate) return std::nullopt;
        KeyboardEvent event;
        event.type = keyDown ? EventType::keyDown : EventType::keyUp;
        event.keyCode = keyCode;
        return event;
    }
    void post(const KeyboardEvent& event) override { posted.push_back(event); }
    double keystrokeSpacing() const override { return 0; }

    // What reached the application, in order: each key's text, "|" for a fence.
    std::string typed() const {
        std::string text;
        for (const auto& event : posted) text += event.marker == fenceMarker ? "|" : event.text;
        return text;
    }
    bool allMarked() const {
        for (const auto& event : posted) {
            if (event.marker != syntheticMarker && event.marker != fenceMarker) return false;
        }
        return true;
    }

    std::vector<KeyboardEvent> posted;
    bool canCreate = true;
};

// Reads each key typed again as the monitor does, and may start another edit on one.
class RecordingRouter : public HeldKeyRouter {
public:
    TapVerdict routeAgain(KeyboardEvent& event) override {
        routed += hold->readAgain(event).value_or("·");
        return onRoute ? onRoute(event) : TapVerdict::pass;
    }
    void passOver(const KeyboardEvent&, const std::optional<std::string>& character) override {
        passedOver += character.value_or("·");
    }
    void editBegan(std::string_view reason) override { began.emplace_back(reason); }
    void gaveUp() override { ++gaveUps; }

    InputHold* hold = nullptr;
    std::function<TapVerdict(KeyboardEvent&)> onRoute;
    std::string routed;
    std::string passedOver;
    std::vector<std::string> began;
    int gaveUps = 0;
};

// An edit that ends when the test says so.
struct ScriptedEdit {
    std::function<void()> done;
    int performed = 0;
    int finishedNow = 0;

    WordEdit make(std::optional<KeyboardInputSourceInfo> layout, std::string_view reason = "edit") {
        return WordEdit{[this](std::function<void()> whenDone) {
                            ++performed;
                            done = std::move(whenDone);
                        },
                        std::move(layout), reason, [this] { ++finishedNow; }};
    }
    void complete() { std::exchange(done, nullptr)(); }
};

using State = InputHold::State;

class InputHoldTest : public ::testing::Test {
protected:
    InputHoldTest() { router.hold = &hold; }

    static KeyboardEvent key(std::uint16_t keyCode, std::string text, std::uint64_t flags = 0) {
        KeyboardEvent event;
        event.keyCode = keyCode;
        event.flags = flags;
        event.text = std::move(text);
        return event;
    }
    // Letters typed on the US layout, which the Russian one reads f а, v м, s ы, e у.
    bool type(std::string_view letters, bool burst = false) {
        static const std::map<char, std::uint16_t> codes{
            {'f', KeyCode::f}, {'v', KeyCode::v}, {'s', KeyCode::s}, {'e', KeyCode::e}};
        bool taken = true;
        for (const char letter : letters) taken = hold.take(key(codes.at(letter), std::string(1, letter)), burst) && taken;
        return taken;
    }
    // The edit begins on the next turn of the main queue.
    void runToRussian() {
        hold.run(edit.make(russian()));
        desktop.time().runReady();
    }
    KeyboardInputSourceInfo russian() const { return layoutNamed("xkb:ru"); }
    KeyboardInputSourceInfo layoutNamed(std::string_view id) const {
        for (auto& layout : keyboard.inputSources.selectableLayouts()) {
            if (layout.id == id) return layout;
        }
        ADD_FAILURE() << "no layout " << id;
        return {};
    }

    ScopedLogCapture log;
    SimDesktop desktop;
    DesktopKeyboard keyboard{desktop};
    RecordingPoster poster;
    RecordingRouter router;
    ScriptedEdit edit;
    InputHold hold{{poster, desktop.time(), keyboard.resolver, router}};
};

TEST_F(InputHoldTest, IdleTakesNothing) {
    EXPECT_EQ(hold.state(), State::idle);
    EXPECT_FALSE(type("f"));
    hold.fenceArrived();
    EXPECT_EQ(hold.state(), State::idle);
    EXPECT_TRUE(poster.posted.empty());
}

TEST_F(InputHoldTest, WhileEditingKeysWaitAndTheEditBeginsOnTheNextTurn) {
    hold.run(edit.make(russian(), "auto-switch applied"));
    EXPECT_EQ(hold.state(), State::editing);
    EXPECT_EQ(edit.performed, 0) << "not inside the key that called for it";
    EXPECT_TRUE(type("vs"));
    KeyboardEvent click;
    click.type = EventType::leftMouseDown;
    EXPECT_FALSE(hold.take(click, false)) << "a click is never held";
    desktop.time().runReady();
    EXPECT_EQ(edit.performed, 1);
    EXPECT_EQ(router.began, std::vector<std::string>{"auto-switch applied"});
    hold.fenceArrived();  // a fence of an earlier hold
    EXPECT_EQ(hold.state(), State::editing);
    EXPECT_EQ(hold.heldCount(), 2u);
    EXPECT_TRUE(poster.posted.empty());
}

// Typed again in order, in the layout the edit switched to, but for shortcuts; the fence
// behind them ends the hold once it is back.
TEST_F(InputHoldTest, TheEditDoneReplaysTheKeysRetargetedBehindAFence) {
    runToRussian();
    type("vs");
    ASSERT_TRUE(hold.take(key(KeyCode::f, "f", EventFlag::control), false));
    type("e");
    edit.complete();
    EXPECT_EQ(hold.state(), State::replaying);
    EXPECT_EQ(router.routed, "мы·у");
    EXPECT_EQ(poster.typed(), "мыfу|");
    EXPECT_TRUE(poster.allMarked());
    hold.fenceArrived();
    EXPECT_EQ(hold.state(), State::idle);
    EXPECT_FALSE(type("f")) << "the layout is forgotten with the hold";
}

// A key that typed one character types the new layout's, however many bytes that character
// took (one outside the first plane, a letter with a combining accent); a key that typed
// several, as a compose sequence may, types them as they came.
TEST_F(InputHoldTest, AKeyThatTypedOneCharacterIsRetargetedWhateverItsLength) {
    runToRussian();
    hold.take(key(KeyCode::v, "𝕧"), false);
    hold.take(key(KeyCode::s, "s\u0301"), false);
    hold.take(key(KeyCode::e, "ee"), false);
    edit.complete();
    EXPECT_EQ(poster.typed(), "мыee|");
}

TEST_F(InputHoldTest, KeysTypedWhileReplayingWaitForTheFence) {
    runToRussian();
    type("v");
    edit.complete();
    EXPECT_TRUE(type("se"));
    EXPECT_EQ(poster.typed(), "м|");
    hold.fenceArrived();
    EXPECT_EQ(poster.typed(), "м|ыу|");
    EXPECT_EQ(hold.state(), State::replaying);
    hold.fenceArrived();
    EXPECT_EQ(hold.state(), State::idle);
}

// The user's own switch among the held keys: what follows it is typed in the layout it led
// to, known once it has reached the application.
TEST_F(InputHoldTest, KeysAfterAHandSwitchAreTypedInTheLayoutItLedTo) {
    runToRussian();
    type("v");
    hold.take(key(KeyCode::space, "", EventFlag::layoutSwitch), false);
    type("s");
    edit.complete();
    EXPECT_EQ(poster.typed(), "м|");
    desktop.inputSources().makeCurrent(*desktop.inputSources().find("xkb:us"));
    hold.fenceArrived();
    EXPECT_EQ(poster.typed(), "м|s|");
    hold.fenceArrived();
    EXPECT_EQ(hold.state(), State::idle);
}

TEST_F(InputHoldTest, ASecondEditStartedWhileReplayingKeepsTheRestHeld) {
    ScriptedEdit second;
    router.onRoute = [&](KeyboardEvent& event) {
        if (event.keyCode != KeyCode::s) return TapVerdict::pass;
        hold.run(second.make(std::nullopt));
        return TapVerdict::drop;
    };
    runToRussian();
    type("vse");
    edit.complete();
    EXPECT_EQ(hold.state(), State::editing);
    EXPECT_EQ(poster.typed(), "м") << "the key that started it is the second edit's to type";
    EXPECT_EQ(hold.heldCount(), 1u);
    hold.fenceArrived();
    desktop.time().runReady();
    ASSERT_EQ(second.performed, 1);
    second.complete();
    EXPECT_EQ(poster.typed(), "му|") << "still in the first edit's layout";
    hold.fenceArrived();
    EXPECT_EQ(hold.state(), State::idle);
}

TEST_F(InputHoldTest, TheWatchdogReleasesTheKeysOfAnEditThatNeverEnds) {
    runToRussian();
    type("vs");
    desktop.time().advance(InputHold::watchdogDelay - 0.1);
    EXPECT_EQ(hold.state(), State::editing);
    desktop.time().advance(0.1);
    EXPECT_EQ(hold.state(), State::idle);
    EXPECT_EQ(poster.typed(), "vs") << "as typed: the edit may not have switched";
    EXPECT_TRUE(poster.allMarked());
    edit.complete();
    EXPECT_EQ(poster.typed(), "vs") << "the late end replays nothing";
    EXPECT_EQ(hold.state(), State::idle);
}

TEST_F(InputHoldTest, TheWatchdogEndsAReplayWhoseFenceNeverComes) {
    runToRussian();
    type("v");
    edit.complete();
    type("s");
    desktop.time().advance(InputHold::watchdogDelay);
    EXPECT_EQ(hold.state(), State::idle);
    EXPECT_EQ(poster.typed(), "м|s");
    hold.fenceArrived();
    EXPECT_EQ(poster.typed(), "м|s");
}

TEST_F(InputHoldTest, AnEndedHoldsWatchdogLeavesTheNextAlone) {
    runToRussian();
    edit.complete();
    hold.fenceArrived();
    desktop.time().advance(InputHold::watchdogDelay);
    EXPECT_FALSE(log.sink().contains("watchdog fired")) << "called off with its hold";
    runToRussian();
    edit.complete();
    hold.fenceArrived();
    desktop.time().advance(1.5);
    runToRussian();
    desktop.time().advance(1.0);
    EXPECT_EQ(hold.state(), State::editing);
    desktop.time().advance(1.0);
    EXPECT_EQ(hold.state(), State::idle);
}

// Past the hold's capacity, or at a machine's pace, every key goes through in order: the
// edit is finished at once, and the keys that follow go as they come, read in the new layout
// but never as words, until a fence comes back with none behind it.
TEST_F(InputHoldTest, AnOverflowOrABurstLetsEveryKeyThrough) {
    struct Case {
        const char* name;
        std::size_t keys;
        bool burst;
    };
    for (const Case& overflow : {Case{"full", InputHold::capacity, false}, Case{"burst", 1, true}}) {
        SCOPED_TRACE(overflow.name);
        poster.posted.clear();
        router.passedOver.clear();
        edit.finishedNow = 0;
        router.gaveUps = 0;
        runToRussian();
        type(std::string(overflow.keys - 1, 'v'));
        EXPECT_EQ(hold.state(), State::editing);
        type("v", overflow.burst);
        EXPECT_EQ(hold.state(), State::lettingThrough);
        EXPECT_EQ(edit.finishedNow, 1);
        EXPECT_EQ(router.gaveUps, 1);
        std::string all;
        for (std::size_t i = 0; i < overflow.keys; ++i) all += "м";
        EXPECT_EQ(poster.typed(), all + "|");
        EXPECT_EQ(router.passedOver, all);

        EXPECT_TRUE(type("s"));
        EXPECT_EQ(poster.typed(), all + "|ы") << "let through at once";
        hold.fenceArrived();
        EXPECT_EQ(hold.state(), State::lettingThrough) << "a key is still on its way";
        EXPECT_EQ(poster.typed(), all + "|ы|");
        edit.complete();
        EXPECT_EQ(hold.state(), State::lettingThrough) << "the edit's late end changes nothing";
        hold.fenceArrived();
        EXPECT_EQ(hold.state(), State::idle);
        EXPECT_EQ(poster.typed(), all + "|ы|");
    }
}

TEST_F(InputHoldTest, AnEditNotYetBegunIsBegunAndFinishedWhenTheHoldGivesUp) {
    hold.run(edit.make(russian()));
    type("v", true);
    EXPECT_EQ(edit.performed, 1);
    EXPECT_EQ(edit.finishedNow, 1);
    desktop.time().runReady();
    EXPECT_EQ(edit.performed, 1) << "the turn after does not begin it again";
}

// Letting keys through keeps the watchdog waiting as long as fences come back.
TEST_F(InputHoldTest, ReturningFencesKeepTheWatchdogAwayWhileKeysAreLetThrough) {
    runToRussian();
    type("v", true);
    for (int round = 0; round < 4; ++round) {
        desktop.time().advance(InputHold::watchdogDelay * 0.75);
        type("s");
        hold.fenceArrived();
    }
    EXPECT_EQ(hold.state(), State::lettingThrough);
    desktop.time().advance(InputHold::watchdogDelay);
    EXPECT_EQ(hold.state(), State::idle);
}

// Only the last fence posted shows that every key before it has passed the tap.
TEST_F(InputHoldTest, AnEarlierFenceBackDoesNotEndTheHold) {
    runToRussian();
    type("v");
    edit.complete();
    type("s", true);
    EXPECT_EQ(poster.typed(), "м|ы|");
    hold.fenceArrived();
    type("e");
    hold.fenceArrived();
    EXPECT_EQ(hold.state(), State::lettingThrough) << "the key after the second fence is on its way";
    hold.fenceArrived();
    EXPECT_EQ(hold.state(), State::idle);
    EXPECT_EQ(poster.typed(), "м|ы|у|");
}

TEST_F(InputHoldTest, WithoutAFenceTheHoldLetsGoAtOnce) {
    poster.canCreate = false;
    runToRussian();
    type("v");
    hold.take(key(KeyCode::space, "", EventFlag::layoutSwitch), false);
    type("s");
    edit.complete();
    EXPECT_EQ(poster.typed(), "мs") << "none left held";
    EXPECT_EQ(hold.state(), State::idle);
    EXPECT_EQ(hold.heldCount(), 0u);
}

}  // namespace
}  // namespace tessora
