/*
 * Pins down two numberings of keys: the named key codes against the Linux input header, and the
 * conversion between those codes and XKB's. Both are plain numbers, so a mix-up would compile and
 * show only as a wrong key.
 */
#include "platform/xkb/XkbKeyCodes.h"

#include "platform/KeyCodes.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace tessora {
namespace {

// The program's key names stand for the kernel's codes: a wrong number is a key typed,
// recorded or replayed as its neighbour.
TEST(XkbKeyCodesTest, NamedKeysAreTheKernelsCodes) {
    struct Case {
        std::uint16_t keyCode;
        unsigned int evdev;
    };
    // The right-hand side comes from the kernel's header, so nothing is copied by hand. The names
    // do not always match: super is META there, and forwardDelete is plain DELETE. A key without a
    // row is not checked.
    const Case cases[] = {
        {KeyCode::escape, KEY_ESC},          {KeyCode::backspace, KEY_BACKSPACE},
        {KeyCode::tab, KEY_TAB},             {KeyCode::e, KEY_E},
        {KeyCode::enter, KEY_ENTER},         {KeyCode::leftControl, KEY_LEFTCTRL},
        {KeyCode::a, KEY_A},                 {KeyCode::s, KEY_S},
        {KeyCode::f, KEY_F},                 {KeyCode::grave, KEY_GRAVE},
        {KeyCode::leftShift, KEY_LEFTSHIFT}, {KeyCode::c, KEY_C},
        {KeyCode::v, KEY_V},                 {KeyCode::rightShift, KEY_RIGHTSHIFT},
        {KeyCode::leftAlt, KEY_LEFTALT},     {KeyCode::space, KEY_SPACE},
        {KeyCode::capsLock, KEY_CAPSLOCK},   {KeyCode::key102nd, KEY_102ND},
        {KeyCode::keypadEnter, KEY_KPENTER}, {KeyCode::rightControl, KEY_RIGHTCTRL},
        {KeyCode::rightAlt, KEY_RIGHTALT},   {KeyCode::home, KEY_HOME},
        {KeyCode::up, KEY_UP},               {KeyCode::pageUp, KEY_PAGEUP},
        {KeyCode::left, KEY_LEFT},           {KeyCode::right, KEY_RIGHT},
        {KeyCode::end, KEY_END},             {KeyCode::down, KEY_DOWN},
        {KeyCode::pageDown, KEY_PAGEDOWN},   {KeyCode::forwardDelete, KEY_DELETE},
        {KeyCode::leftSuper, KEY_LEFTMETA},  {KeyCode::rightSuper, KEY_RIGHTMETA},
        {KeyCode::function, KEY_FN},
    };
    for (const auto& c : cases) EXPECT_EQ(c.keyCode, c.evdev);
}

// The offset is 8: KEY_A is 30, so 30 + 8 = 38, and back again. Code 8 is the lowest that
// converts, to 0, which is KEY_RESERVED; below it the subtraction would go under zero, so 7 and 0
// give no value.
TEST(XkbKeyCodesTest, XkbNumbersKeysPastTheEightReservedCodes) {
    EXPECT_EQ(XkbKeyCodes::toXkb(KEY_A), 38u);
    EXPECT_EQ(XkbKeyCodes::fromXkb(38), KEY_A);
    EXPECT_EQ(XkbKeyCodes::fromXkb(8), KEY_RESERVED);
    EXPECT_EQ(XkbKeyCodes::fromXkb(7), std::nullopt);
    EXPECT_EQ(XkbKeyCodes::fromXkb(0), std::nullopt);
}

}  // namespace
}  // namespace tessora
