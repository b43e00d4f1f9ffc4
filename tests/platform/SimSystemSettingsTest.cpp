/*
 * The tests check that a desktop's settings recognize the key press that switches layouts, derived
 * from its keyboard options. Each case builds a new SimDesktop, sets one option and asks about the
 * key and modifiers that should switch.
 */
#include "platform/KeyCodes.h"
#include "platform/sim/SimDesktop.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

struct SwitchCase {
    const char* option;
    // The key whose press completes the switch; modifiers holds those already down, as Alt is when
    // Shift follows it.
    std::uint16_t keyCode;
    std::uint64_t modifiers;
};

// The switch comes from the keymap's options, as XKB builds them, not from a list.
TEST(SimSystemSettingsTest, TheLayoutSwitchIsTheKeyboardOptions) {
    const SwitchCase cases[] = {
        {"grp:alt_shift_toggle", KeyCode::leftShift, EventFlag::alt},
        {"grp:toggle", KeyCode::rightAlt, 0},
        {"grp:caps_toggle", KeyCode::capsLock, 0},
        {"grp:win_space_toggle", KeyCode::space, EventFlag::super},
        {"grp:ctrl_shift_toggle", KeyCode::leftShift, EventFlag::control},
        {"grp:lalt_toggle", KeyCode::leftAlt, 0},
    };
    for (const auto& c : cases) {
        SimDesktop desktop;
        desktop.setKeyboardOptions({c.option});
        EXPECT_TRUE(desktop.settings().switchesLayout(c.keyCode, c.modifiers)) << c.option;
        // Left Alt alone must not switch, except in the case where it is the switch; the second
        // operand exempts that one.
        EXPECT_FALSE(desktop.settings().switchesLayout(KeyCode::leftAlt, 0) && c.keyCode != KeyCode::leftAlt) << c.option;
        EXPECT_FALSE(desktop.settings().switchesLayout(KeyCode::space, 0)) << c.option;
    }
    SimDesktop single({"us"});
    EXPECT_FALSE(single.settings().switchesLayout(KeyCode::leftShift, EventFlag::alt)) << "one layout: nothing to switch";
}

}  // namespace
}  // namespace tessora
