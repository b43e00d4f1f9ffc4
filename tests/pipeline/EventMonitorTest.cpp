/*
 * Runs an event monitor on a simulated desktop: typed keys pass the monitor's tap, and what
 * becomes of them shows in a text field. FakeEdits answers certain finished words with an edit
 * that rewrites the word, switches the layout and then reports its end; until then the monitor
 * holds what is typed, and afterwards it replays those keys with a fence event behind them. Time
 * is virtual, so scheduled work such as the end of an edit waits until a test moves time on. The
 * last fixture adds a second monitor whose detector comes from the hotkey settings, sharing the
 * first one's hand-offs.
 */
#include "pipeline/EventMonitor.h"

#include "layouts/SystemInputSourceProvider.h"
#include "pipeline/EventMonitorHandOffs.h"
#include "pipeline/HotkeySettings.h"
#include "pipeline/HotkeyTrigger.h"
#include "platform/KeyCodes.h"
#include "platform/sim/SimTextField.h"
#include "support/CaptureLogSink.h"
#include "support/MemoryPreferencesStore.h"
#include "support/Unicode.h"
#include "testing/DesktopKeyboard.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <functional>

#include <map>

namespace tessora {
namespace {

// Fires on one key code, and counts what it is told.
class ScriptedTrigger : public ShortcutTrigger {
public:
    // The count belongs to the fixture because the monitor owns its triggers and replaces them on
    // a rebuild.
    explicit ScriptedTrigger(int& otherInputs) : otherInputs_(otherInputs) {}
    bool handleFlagsChanged(std::uint64_t) override { return false; }
    bool handleKeyDown(std::int64_t keyCode, std::uint64_t) override { return keyCode == hotkeyCode; }
    void noteOtherInput() override { ++otherInputs_; }
    static constexpr std::int64_t hotkeyCode = KEY_F5;

private:
    int& otherInputs_;
};

// Edits the way the real word decision does, for the words it is given: hold, erase,
// retype converted, switch to the Russian layout, release.
class FakeEdits : public EventMonitorHandOffs {
public:
    FakeEdits(SimDesktop& desktop, SystemInputSourceProvider& inputSources)
        : desktop_(desktop), inputSources_(inputSources) {}

    // Counts the hotkey but returns no action, so a hotkey press never starts an edit in these
    // tests.
    std::optional<HotkeyAction> hotkeyHandOff(const TypedWordBuffer&) override {
        ++hotkeys;
        return std::nullopt;
    }
    void otherInputHandOff(UserInput input) override {
        ++otherInputs;
        inputs.push_back(input);
    }
    bool isInputSecret() const override { return false; }
    bool mayKeepWord() const override { return true; }
    std::optional<WordEdit> wordHandOff(FinishedWord typed) override {
        // An absent word and a word without an entry both mean no edit, and the key that ended the
        // word then goes through as typed.
        const auto found = typed.word ? conversions.find(*typed.word) : conversions.end();
        if (found == conversions.end()) return std::nullopt;
        // Relies on the Russian layout being the second selectable one; at() throws if there is no
        // second.
        const auto russian = inputSources_.selectableLayouts().at(1);
        // The edit runs after this call has returned, so the word, its conversion and the boundary
        // are captured as copies. The last callback lets a hold that gives up have the editor
        // finish at once.
        return WordEdit{[this, russian, word = found->first, converted = found->second,
                         boundary = typed.boundary](std::function<void()> done) {
                            // The layout changes only at the end, so that the keys held meanwhile were
                            // typed on the old one and must be re-targeted.
                            const TextChange change{word, converted + boundary.text(), boundary.pressedKey()};
                            desktop_.editor().change(change, [this, russian, done = std::move(done)] {
                                inputSources_.activateInputSourceDirect(russian);
                                // Even a delay of 0 goes through the virtual clock. A test that
                                // sets 5.0 makes the text change and the layout switch happen
                                // while the hold still waits for the end, long enough for its
                                // watchdog to fire.
                                desktop_.time().postAfter(completionDelay, done);
                            });
                        },
                        russian, "auto-switch applied", [this] { desktop_.editor().finishNow(); }};
    }

    // These are the keys of the Russian word as they read on the US layout.
    std::map<std::string, std::string> conversions{{"ghbdtn", "привет"}};
    double completionDelay = 0;
    int hotkeys = 0;
    int otherInputs = 0;
    std::vector<UserInput> inputs;

private:
    SimDesktop& desktop_;
    SystemInputSourceProvider& inputSources_;
};

class EventMonitorTest : public ::testing::Test {
protected:
    EventMonitorTest() {
        monitor.setHandOffs(edits);
        monitor.start();
    }

    // Counts key-downs only, so a key does not appear a second time for its release.
    std::vector<KeyboardEvent> posted(std::int64_t marker) const {
        std::vector<KeyboardEvent> events;
        for (const auto& event : desktop.postedEvents()) {
            if (event.marker == marker && event.type == EventType::keyDown) events.push_back(event);
        }
        return events;
    }
    // Each character by its key, the given seconds after the one before.
    void typeAtPace(std::string_view text, double seconds) {
        // Time moves before each key, so the first one is also that far from whatever was typed
        // earlier.
        for (const auto& character : Unicode::graphemes(text)) {
            desktop.time().advance(seconds);
            desktop.typeText(character);
        }
    }
    // Starts again at 0 after each 9, so 200 digits are twenty equal runs, and a lost or swapped
    // key breaks the comparison.
    static std::string digits(std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('0' + i % 10);
        return text;
    }
    bool fenceWasDropped() const {
        // The first fence delivered decides; false can also mean that no fence came at all.
        for (const auto& delivered : desktop.deliveredEvents()) {
            if (delivered.event.marker == fenceMarker) return delivered.dropped;
        }
        return false;
    }

    ScopedLogCapture log;
    SimDesktop desktop;
    DesktopKeyboard keyboard{desktop};
    // These come before the monitor so that they exist before it and outlive it: its factory
    // increments one, and the triggers keep a reference to the other.
    int triggerOtherInputs = 0;
    int triggersBuilt = 0;
    std::shared_ptr<FakeEdits> edits = std::make_shared<FakeEdits>(desktop, keyboard.inputSources);
    EventMonitor monitor{{desktop.tapService(), desktop.poster(), desktop.time(), keyboard.resolver, [this] {
                              ++triggersBuilt;
                              return std::make_unique<ScriptedTrigger>(triggerOtherInputs);
                          }}};
};

TEST_F(EventMonitorTest, KeysTypedDuringAnEditAreHeldAndReplayedOnTheNewLayout) {
    desktop.typeText("ghbdtn ");
    EXPECT_TRUE(monitor.isHoldingInput());
    EXPECT_EQ(desktop.field().text().find(' '), std::string::npos) << "the space was dropped";

    // One event is held for each key. On the Russian layout these keys read м, и and р, which is
    // what the replay has to type.
    desktop.typeText("vbh");
    EXPECT_EQ(monitor.heldEventCount(), 3u);
    desktop.time().runUntilIdle();

    EXPECT_EQ(desktop.field().text(), "привет мир");
    EXPECT_EQ(keyboard.inputSources.currentLayoutID(), "xkb:ru");
    EXPECT_FALSE(monitor.isHoldingInput());
    EXPECT_TRUE(fenceWasDropped());
    EXPECT_EQ(monitor.typedWord().buffer(), "мир") << "replayed keys are handled again";
}

// The buffer and the boundary detection share one reading of each key, and a key held
// through a switch is read once more, in the new layout, when it is typed again.
TEST_F(EventMonitorTest, EachKeyIsTranslatedOnceOnItsWay) {
    const auto translations = [this] { return desktop.inputSources().translationCount(); };
    // The tests compare differences, so readings made while the fixture was set up do not matter.
    const auto before = translations();
    desktop.typeText("ghbdtn ");
    // Six letters and the space make seven readings.
    EXPECT_EQ(translations() - before, 7u);

    const auto held = translations();
    desktop.typeText("vbh");
    EXPECT_EQ(translations(), held) << "held keys are not read while they wait";
    desktop.time().runUntilIdle();
    EXPECT_EQ(translations() - held, 3u);
    EXPECT_EQ(desktop.field().text(), "привет мир");
}

TEST_F(EventMonitorTest, ModifiedKeysAreReplayedUnchanged) {
    desktop.typeText("ghbdtn ");
    desktop.pressKey(KeyCode::f, EventFlag::alt);
    desktop.pressKey(KeyCode::f, EventFlag::control);
    desktop.pressKey(KeyCode::f);
    desktop.time().runUntilIdle();
    const auto replayed = posted(syntheticMarker);
    ASSERT_GE(replayed.size(), 3u);
    // Only the tail is compared, so other events posted earlier with the same marker do not
    // matter. The two shortcuts keep their f, while the bare key is read again as а.
    const std::vector<std::string> lastThree{replayed[replayed.size() - 3].text, replayed[replayed.size() - 2].text,
                                             replayed.back().text};
    EXPECT_EQ(lastThree, (std::vector<std::string>{"f", "f", "а"}));
}

TEST_F(EventMonitorTest, ASecondEditStartedDuringTheReplayKeepsTheRestHeld) {
    // The replayed vbh becomes мир, and the held space after it ends that word and starts the
    // second edit. The x must then wait once more, and comes out as ч after МИР.
    edits->conversions["мир"] = "МИР";
    desktop.typeText("ghbdtn ");
    desktop.typeText("vbh x");
    desktop.time().runUntilIdle();
    EXPECT_EQ(desktop.field().text(), "привет МИР ч");
    EXPECT_FALSE(monitor.isHoldingInput());
}

// An edit that does not end fills the hold even at a quick typist's pace: past its capacity
// the keys go through in order, none lost, and the late end of the edit changes nothing.
TEST_F(EventMonitorTest, AHoldThatWouldOverflowLetsEveryKeyThrough) {
    edits->completionDelay = 5.0;
    desktop.typeText("ghbdtn ");
    // 200 keys 12 ms apart take 2.4 s, well short of the 5 s after which the edit reports its end,
    // so that report cannot be what ended the hold.
    typeAtPace(digits(200), 0.012);
    EXPECT_FALSE(monitor.isHoldingInput());
    desktop.time().runUntilIdle();
    EXPECT_EQ(desktop.field().text(), "привет " + digits(200));
    EXPECT_FALSE(monitor.isHoldingInput());
}

// Five keys within a few milliseconds come from a machine: its words are left as they come,
// and the next word typed by hand is read again.
TEST_F(EventMonitorTest, WordsOfAKeyBurstAreNeverFixed) {
    // At 1 ms apart the fifth key, t, already shows the burst before the first space can end a
    // word. The last word comes at 100 ms a key and is converted.
    typeAtPace("ghbdtn ghbdtn ", 0.001);
    typeAtPace("ghbdtn ", 0.1);
    desktop.time().runUntilIdle();
    EXPECT_EQ(desktop.field().text(), "ghbdtn ghbdtn привет ");
}

TEST_F(EventMonitorTest, TheWatchdogReleasesAHoldThatNeverEnds) {
    // The end of the edit comes later than the watchdog, so v and b are still held when it fires;
    // they are the two events in the log line.
    edits->completionDelay = 5.0;
    desktop.typeText("ghbdtn ");
    desktop.typeText("vb");
    desktop.time().advance(InputHold::watchdogDelay);
    EXPECT_FALSE(monitor.isHoldingInput());
    EXPECT_TRUE(log.sink().contains("event monitor: input-hold watchdog fired — releasing 2 held events"));
    desktop.time().runUntilIdle();
    EXPECT_EQ(desktop.field().text(), "привет vb") << "released raw: not re-targeted";
    EXPECT_FALSE(monitor.isHoldingInput()) << "the late completion's fence is ignored";
}

TEST_F(EventMonitorTest, AnOldWatchdogLeavesANewerHoldAlone) {
    desktop.typeText("ghbdtn ");
    desktop.time().runUntilIdle(1.0);
    ASSERT_FALSE(monitor.isHoldingInput());
    edits->completionDelay = 5.0;
    // The first edit left the Russian layout current; without going back to US these keys would
    // not read as ghbdtn, and no second edit would start.
    desktop.inputSources().makeCurrent(*desktop.inputSources().find("xkb:us"));
    desktop.typeText("ghbdtn ");
    // The second hold is now 1.5 s old and must still wait. One more second takes it past its own
    // watchdog, long before the edit's end at 5 s.
    desktop.time().advance(1.5);
    EXPECT_TRUE(monitor.isHoldingInput()) << "the first hold's watchdog fired meanwhile";
    desktop.time().advance(1.0);
    EXPECT_FALSE(monitor.isHoldingInput());
}

TEST_F(EventMonitorTest, AStoppedMonitorLeavesWordsAsTyped) {
    monitor.stop();
    // Gives anything scheduled before the stop its turn, so the typing below meets a monitor that
    // has been idle for a while.
    desktop.time().advance(60);
    desktop.typeText("ghbdtn ");
    desktop.time().runUntilIdle();
    EXPECT_EQ(desktop.field().text(), "ghbdtn ");
}

TEST_F(EventMonitorTest, APausedMonitorPassesEverythingButStillDropsFences) {
    monitor.setPaused(true);
    desktop.typeText("ghbdtn ");
    EXPECT_EQ(desktop.field().text(), "ghbdtn ");
    EXPECT_EQ(edits->otherInputs, 0);
    // A paused monitor begins no hold and so posts no fence of its own; this one is made by hand,
    // as if left over from an edit begun before the pause.
    auto fence = desktop.poster().createKeyEvent(InputHold::fenceKeyCode, true);
    fence->marker = fenceMarker;
    desktop.poster().post(*fence);
    desktop.time().runReady();
    EXPECT_TRUE(fenceWasDropped());
}

TEST_F(EventMonitorTest, OtherInputReachesTheHandOffButModifierChangesDoNot) {
    desktop.typeText("ab");
    desktop.click();
    desktop.pressModifier(KeyCode::leftAlt);
    desktop.releaseModifier(KeyCode::leftAlt);
    // The letters a and b and the click make three; pressing and releasing Alt adds nothing to
    // either count.
    EXPECT_EQ(edits->otherInputs, 3);
    EXPECT_EQ(triggerOtherInputs, 3);
    desktop.pressKey(ScriptedTrigger::hotkeyCode);
    EXPECT_EQ(edits->hotkeys, 1);
    EXPECT_EQ(edits->otherInputs, 3) << "the hotkey is not other input";
}

// What each input did in the field decides whether the last edit may still be taken back.
TEST_F(EventMonitorTest, EachInputReachesTheHandOffAsWhatItDidInTheField) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<UserInput> inputs;
    };
    // Each list holds one entry for each expected call. The four modifier events of the layout
    // chord give a single layoutSwitch. Of the eight burst keys the first four still count as
    // typing, because only the fifth shows the pace.
    const std::vector<Case> cases{
        {"a letter", [&] { desktop.typeText("a"); }, {UserInput::typing}},
        {"a space", [&] { desktop.typeText(" "); }, {UserInput::typing}},
        {"Return", [&] { desktop.pressKey(KeyCode::enter); }, {UserInput::typing}},
        {"Backspace", [&] { desktop.pressKey(KeyCode::backspace); }, {UserInput::erase}},
        {"Control+Backspace", [&] { desktop.pressKey(KeyCode::backspace, EventFlag::control); }, {UserInput::eraseWord}},
        {"Alt+Backspace", [&] { desktop.pressKey(KeyCode::backspace, EventFlag::alt); }, {UserInput::elsewhere}},
        {"a caret key", [&] { desktop.pressKey(KeyCode::left); }, {UserInput::elsewhere}},
        {"a shortcut", [&] { desktop.pressKey(KeyCode::a, EventFlag::control); }, {UserInput::elsewhere}},
        {"a click", [&] { desktop.click(); }, {UserInput::elsewhere}},
        {"the layout chord", [&] {
             desktop.pressModifier(KeyCode::leftAlt);
             desktop.pressModifier(KeyCode::leftShift);
             desktop.releaseModifier(KeyCode::leftShift);
             desktop.releaseModifier(KeyCode::leftAlt);
         }, {UserInput::layoutSwitch}},
        {"a machine's burst", [&] { typeAtPace("abcdefgh", 0.001); },
         {UserInput::typing, UserInput::typing, UserInput::typing, UserInput::typing, UserInput::elsewhere,
          UserInput::elsewhere, UserInput::elsewhere, UserInput::elsewhere}},
    };
    desktop.typeText("x");  // the first key tells which application the keys go to
    for (const auto& input : cases) {
        SCOPED_TRACE(input.name);
        // The pause separates the cases, so keys of one cannot join those of the next into a
        // burst.
        desktop.time().advance(1);
        // Cleared just before the act, so only what this case causes is compared.
        edits->inputs.clear();
        input.act();
        EXPECT_EQ(edits->inputs, input.inputs);
    }
}

TEST_F(EventMonitorTest, RebuildTriggerReadsTheStoredSettingAgain) {
    // The fixture's setup has built exactly one trigger, so the rebuild must bring the count to
    // two.
    EXPECT_EQ(triggersBuilt, 1);
    monitor.rebuildTrigger();
    EXPECT_EQ(triggersBuilt, 2);
    EXPECT_TRUE(log.sink().contains("event monitor: rebuilt shortcut trigger"));
}

TEST_F(EventMonitorTest, StartAndStopAreLogged) {
    // The fixture has already started the monitor. Stopping it first makes this a restart, after
    // which the tap's port has to be enabled again.
    monitor.stop();
    monitor.start();
    EXPECT_TRUE(log.sink().contains("Stopping event monitor"));
    EXPECT_TRUE(log.sink().contains("Starting event monitor"));
    EXPECT_TRUE(monitor.tap().isPortEnabled());
}

// The monitor with the real detectors, following the chosen hotkey as the program wires it.
class EventMonitorHotkeyTest : public EventMonitorTest {
protected:
    EventMonitorHotkeyTest() {
        hotkeyMonitor.setHandOffs(edits);
        // The factory reads the setting anew for every trigger it builds, so a rebuild is all that
        // a changed hotkey needs.
        hotkeySettings.addTriggerObserver([this](const HotkeyTrigger&) { hotkeyMonitor.rebuildTrigger(); });
    }

    MemoryPreferencesStore preferences;
    HotkeySettings hotkeySettings{preferences};
    EventMonitor hotkeyMonitor{{desktop.tapService(), desktop.poster(), desktop.time(), keyboard.resolver,
                                [this] {
                                    return makeTrigger(HotkeySettings::effective(hotkeySettings.trigger()), desktop.time());
                                }}};

    // Holds the modifier for 0.1 s, short enough to count as a tap. No time passes between two
    // calls, so a second call directly after the first completes a double tap.
    void tap(std::uint16_t modifier) {
        desktop.pressModifier(modifier);
        desktop.time().advance(0.1);
        desktop.releaseModifier(modifier);
    }
};

TEST_F(EventMonitorHotkeyTest, AHotkeyChangeRebuildsTheDetector) {
    // Both monitors report to the same hand-offs, so the fixture's own is stopped to leave just
    // the one under test.
    monitor.stop();
    hotkeyMonitor.start();
    tap(KeyCode::leftAlt);
    EXPECT_EQ(edits->hotkeys, 1) << "an Alt tap by default";

    hotkeySettings.setTrigger(HotkeyTrigger::doubleAltTap());
    EXPECT_TRUE(log.sink().contains("event monitor: rebuilt shortcut trigger"));
    // Half of a double tap must not fire, so the count stays at the 1 left by the earlier single
    // tap until the next tap raises it to 2.
    tap(KeyCode::leftAlt);
    EXPECT_EQ(edits->hotkeys, 1);
    tap(KeyCode::leftAlt);
    EXPECT_EQ(edits->hotkeys, 2);

    // The chosen combination has no key. The factory passes it through effective(), which yields
    // an Alt tap, so a single tap is enough to raise the count to 3.
    hotkeySettings.setTrigger(HotkeyTrigger::customCombo(EventFlag::super, std::nullopt));
    tap(KeyCode::leftAlt);
    EXPECT_EQ(edits->hotkeys, 3) << "a combination without a key loads as an Alt tap";
}

}  // namespace
}  // namespace tessora
