#include "platform/xkb/XkbKeyboardState.h"

#include "platform/KeyCodes.h"
#include "platform/KeyboardEvent.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <string>
#include <utility>
#include <vector>

namespace tessora {
namespace {

struct HeldCase {
    const char* name;
    std::vector<std::string> options;
    std::uint16_t held;
    std::uint64_t flagsAfter;  // in the new state, with the key still down
};

// A new keymap may arrive while a key is down (the server sends one when another device
// types): the new state holds the modifiers that were held, and leaves the locks alone.
TEST(XkbKeyboardStateTest, ANewStateHoldsWhatThePreviousHeld) {
    const HeldCase cases[] = {
        {"Shift", {}, KeyCode::leftShift, EventFlag::shift},
        {"Control", {}, KeyCode::leftControl, EventFlag::control},
        {"Caps Lock is a lock, not held", {}, KeyCode::capsLock, 0},
        {"Caps Lock as Control", {"ctrl:nocaps"}, KeyCode::capsLock, EventFlag::control},
        {"a letter", {}, KeyCode::a, 0},
    };
    for (const auto& c : cases) {
        const auto previous = XkbKeyboardState::compile({"us", "ru"}, c.options);
        const auto next = XkbKeyboardState::compile({"us", "ru"}, c.options);
        ASSERT_TRUE(previous && next) << c.name;
        previous->press(c.held);
        next->holdModifiersOf(*previous);
        EXPECT_EQ(next->flags(), c.flagsAfter) << c.name;
        next->release(c.held);
        EXPECT_EQ(next->flags(), 0u) << c.name << ": let go";
    }
}

// The locks go on with a press and off with the next; Num Lock is what makes the keypad
// type digits.
TEST(XkbKeyboardStateTest, TheLocksStayOnBetweenTheirPresses) {
    for (const auto& [key, flag] : {std::pair{KeyCode::capsLock, EventFlag::capsLock},
                                    std::pair<std::uint16_t, std::uint64_t>{KEY_NUMLOCK, EventFlag::numLock}}) {
        const auto state = XkbKeyboardState::compile({"us"}, {});
        ASSERT_TRUE(state);
        state->press(key);
        state->release(key);
        EXPECT_EQ(state->flags(), flag);
        state->press(key);
        state->release(key);
        EXPECT_EQ(state->flags(), 0u);
    }
}

}  // namespace
}  // namespace tessora
