#include "pipeline/HotkeyTrigger.h"
#include "pipeline/ShortcutTrigger.h"
#include "platform/KeyCodes.h"
#include "platform/sim/SimDesktop.h"
#include "support/CaptureLogSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessora {
namespace {

// One bit per event type. The one is 64 bits wide, so type numbers up to 63 have a place in the
// mask.
constexpr std::uint64_t maskOf(EventType type) { return std::uint64_t{1} << static_cast<std::uint32_t>(type); }

// The hold counts towards the distance between two releases: a pause of 0.2 s followed by a tap
// held 0.1 s puts them 0.3 s apart.
void tapModifier(SimDesktop& desktop, std::uint16_t keyCode, double held = 0.1) {
    desktop.pressModifier(keyCode);
    desktop.time().advance(held);
    desktop.releaseModifier(keyCode);
}

void tapAlt(SimDesktop& desktop, double held = 0.1) { tapModifier(desktop, KeyCode::leftAlt, held); }

// The user at the keyboard and mouse of the simulated desktop, with a tap that feeds the
// detector the way the event monitor does.
class ShortcutTriggerTest : public ::testing::Test {
protected:
    ShortcutTriggerTest() {
        // Key-ups are not in the mask. A modifier's release still arrives, as a flagsChanged event
        // with its bit gone.
        const std::uint64_t mask =
            maskOf(EventType::flagsChanged) | maskOf(EventType::keyDown) | maskOf(EventType::leftMouseDown);
        tap = desktop.tapService().createTap(mask, [this](KeyboardEvent& event) {
            route(event);
            // The verdict is pass even when the trigger fires, so these tests cover detection
            // alone and not the swallowing of the hotkey.
            return TapVerdict::pass;
        });
        tap->setEnabled(true);
    }

    // Replaces the trigger, and with it any half-finished tap, and sets the count back to zero.
    // The desktop, its clock and the captured log carry over from one use to the next.
    void use(const HotkeyTrigger& setting) {
        trigger = makeTrigger(setting, desktop.time());
        fired = 0;
    }

    ScopedLogCapture log;
    SimDesktop desktop;
    std::unique_ptr<ShortcutTrigger> trigger;
    int fired = 0;

private:
    void route(const KeyboardEvent& event) {
        if (event.type == EventType::flagsChanged) {
            // The bool result adds 0 or 1 to the count.
            fired += trigger->handleFlagsChanged(event.flags);
        } else if (event.type == EventType::keyDown) {
            // A key-down that completes a combination is the hotkey itself and is not reported as
            // other input. Any other key-down is, so that a letter typed while Option is held
            // spoils the pending tap.
            if (trigger->handleKeyDown(event.keyCode, event.flags)) {
                ++fired;
            } else {
                trigger->noteOtherInput();
            }
        } else {
            trigger->noteOtherInput();
        }
    }

    // Declared last so that it is destroyed first, while the trigger its callback uses and the
    // desktop it came from still exist.
    std::unique_ptr<EventTap> tap;
};

// A gesture and the number of times the trigger must have fired by its end.
struct Gesture {
    const char* name;
    std::function<void(SimDesktop&)> perform;
    int fires;
};

TEST_F(ShortcutTriggerTest, AltTapFiresOnTheReleaseOfALoneQuickTap) {
    const std::vector<Gesture> gestures = {
        {"quick tap", [](SimDesktop& d) { tapAlt(d, 0.2); }, 1},
        {"held half a second", [](SimDesktop& d) { tapAlt(d, 0.5); }, 0},
        {"letter while held",
         [](SimDesktop& d) {
             d.pressModifier(KeyCode::leftAlt);
             d.pressKey(KeyCode::a);
             d.releaseModifier(KeyCode::leftAlt);
         },
         0},
        {"click while held",
         [](SimDesktop& d) {
             d.pressModifier(KeyCode::leftAlt);
             d.click();
             d.releaseModifier(KeyCode::leftAlt);
         },
         0},
        {"Control pressed and released while held",
         [](SimDesktop& d) {
             d.pressModifier(KeyCode::leftAlt);
             d.pressModifier(KeyCode::leftControl);
             d.releaseModifier(KeyCode::leftControl);
             d.releaseModifier(KeyCode::leftAlt);
         },
         0},
        {"tap after a cancelled one",
         [](SimDesktop& d) {
             d.pressModifier(KeyCode::leftAlt);
             d.pressKey(KeyCode::a);
             d.releaseModifier(KeyCode::leftAlt);
             tapAlt(d);
         },
         1},
        {"Control held throughout",
         [](SimDesktop& d) {
             d.pressModifier(KeyCode::leftControl);
             tapAlt(d);
             d.releaseModifier(KeyCode::leftControl);
         },
         1},
    };
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        use(HotkeyTrigger::altTap());
        gesture.perform(desktop);
        EXPECT_EQ(fired, gesture.fires);
    }
}

struct SwitchCase {
    const char* option;
    std::vector<std::uint16_t> chord;  // held in order, let go in reverse
};

// The user's own layout switch is never the hotkey, in whichever order its keys go, and a
// lone Alt tap still is.
TEST_F(ShortcutTriggerTest, TheKeymapsLayoutSwitchIsNeverATap) {
    const SwitchCase cases[] = {
        {"grp:alt_shift_toggle", {KeyCode::leftAlt, KeyCode::leftShift}},
        {"grp:alt_shift_toggle", {KeyCode::leftShift, KeyCode::leftAlt}},
        {"grp:toggle", {KeyCode::rightAlt}},
        {"grp:caps_toggle", {KeyCode::capsLock}},
        {"grp:win_space_toggle", {KeyCode::leftSuper, KeyCode::space}},
        {"grp:ctrl_shift_toggle", {KeyCode::leftControl, KeyCode::leftShift}},
        {"grp:ctrl_alt_toggle", {KeyCode::leftControl, KeyCode::leftAlt}},
        {"grp:alt_space_toggle", {KeyCode::leftAlt, KeyCode::space}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        desktop.setKeyboardOptions({c.option});
        use(HotkeyTrigger::altTap());
        for (const auto key : c.chord) desktop.pressModifier(key);
        for (auto key = c.chord.rbegin(); key != c.chord.rend(); ++key) desktop.releaseModifier(*key);
        EXPECT_EQ(fired, 0);
        tapAlt(desktop);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(ShortcutTriggerTest, TheLogTellsWhyATapDidNotCount) {
    use(HotkeyTrigger::altTap());
    tapAlt(desktop, 0.5);
    desktop.pressModifier(KeyCode::leftAlt);
    desktop.pressKey(KeyCode::a);
    desktop.releaseModifier(KeyCode::leftAlt);
    tapAlt(desktop, 0.25);

    EXPECT_EQ(log.sink().messages(), (std::vector<std::string>{
                                          "modifier DOWN → tap pending",
                                          "modifier UP (held 0.50s) → tap cancelled (timeout)",
                                          "modifier DOWN → tap pending",
                                          "modifier UP → tap cancelled (other key pressed)",
                                          "modifier DOWN → tap pending",
                                          "modifier UP (held 0.25s) → tap detected",
                                      }));
}

TEST_F(ShortcutTriggerTest, DoubleAltTapNeedsTwoReleasesWithinFourTenths) {
    use(HotkeyTrigger::doubleAltTap());
    tapAlt(desktop);
    EXPECT_EQ(fired, 0) << "one tap alone";

    desktop.time().advance(0.2);
    tapAlt(desktop);
    EXPECT_EQ(fired, 1) << "releases 0.3 s apart";

    desktop.time().advance(0.2);
    tapAlt(desktop);
    EXPECT_EQ(fired, 2) << "a third tap 0.3 s after the second";

    desktop.time().advance(0.4);
    tapAlt(desktop);
    EXPECT_EQ(fired, 2) << "releases 0.5 s apart";

    desktop.time().advance(0.2);
    desktop.pressModifier(KeyCode::leftAlt);
    desktop.pressKey(KeyCode::a);
    desktop.releaseModifier(KeyCode::leftAlt);
    EXPECT_EQ(fired, 2) << "a tap with a key in between is no second tap";
}

// Linux keyboards keep Fn to themselves; a keyboard that reports it reports its flag.
TEST_F(ShortcutTriggerTest, FnTapIgnoresAlt) {
    const auto fn = makeTrigger(HotkeyTrigger::fnTap(), desktop.time());
    EXPECT_FALSE(fn->handleFlagsChanged(EventFlag::alt));
    EXPECT_FALSE(fn->handleFlagsChanged(0));
    EXPECT_FALSE(fn->handleFlagsChanged(EventFlag::function));
    EXPECT_TRUE(fn->handleFlagsChanged(0));
}

TEST_F(ShortcutTriggerTest, AComboComparesOnlyTheFourModifierBits) {
    constexpr std::uint64_t superShift = EventFlag::super | EventFlag::shift;
    struct KeyDown {
        std::uint64_t flags;
        std::int64_t keyCode;
        bool fires;
    };
    const std::vector<KeyDown> keyDowns = {
        {superShift, 2, true},
        {superShift | EventFlag::capsLock, 2, true},
        {superShift | EventFlag::function, 2, true},
        {superShift | EventFlag::numLock, 2, true},
        {superShift | EventFlag::alt, 2, false},
        {EventFlag::super, 2, false},
        {superShift, 3, false},
    };
    // A recorded combination may carry Caps Lock; it must not keep the hotkey from firing.
    for (const auto& stored : {superShift, superShift | EventFlag::capsLock}) {
        use(HotkeyTrigger::customCombo(stored, 2));
        for (const auto& keyDown : keyDowns) {
            EXPECT_EQ(trigger->handleKeyDown(keyDown.keyCode, keyDown.flags), keyDown.fires)
                << std::hex << "stored " << stored << ", flags " << keyDown.flags << std::dec << ", key "
                << keyDown.keyCode;
        }
        EXPECT_FALSE(trigger->handleFlagsChanged(superShift));
    }
}

TEST_F(ShortcutTriggerTest, AComboFiresOnTheKeyTypedWithItsModifiers) {
    use(HotkeyTrigger::customCombo(EventFlag::super | EventFlag::shift, KeyCode::s));
    desktop.pressModifier(KeyCode::leftSuper);
    desktop.pressModifier(KeyCode::leftShift);
    desktop.pressKey(KeyCode::s);
    desktop.releaseModifier(KeyCode::leftShift);
    desktop.pressKey(KeyCode::s);
    desktop.releaseModifier(KeyCode::leftSuper);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace tessora
