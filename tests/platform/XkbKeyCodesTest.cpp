#include "platform/xkb/XkbKeyCodes.h"

#include "platform/KeyCodes.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <set>

namespace tessora {
namespace {

constexpr std::uint32_t xkb(std::uint32_t evdevCode) { return evdevCode + 8; }

TEST(XkbKeyCodesTest, MapsKeysToTheEvdevKeyAtTheSamePosition) {
    struct Case {
        std::uint16_t keyCode;
        std::uint32_t xkbKeyCode;
    };
    // Apple numbers keys in scan order, not alphabetically: neighbours that swap are the trap.
    const Case cases[] = {
        {KeyCode::a, xkb(KEY_A)},        {KeyCode::f, xkb(KEY_F)},         {4, xkb(KEY_H)},
        {5, xkb(KEY_G)},                 {16, xkb(KEY_Y)},                 {17, xkb(KEY_T)},
        {22, xkb(KEY_6)},                {23, xkb(KEY_5)},                 {10, xkb(KEY_102ND)},
        {39, xkb(KEY_APOSTROPHE)},       {KeyCode::grave, xkb(KEY_GRAVE)}, {KeyCode::returnKey, xkb(KEY_ENTER)},
        {KeyCode::deleteKey, xkb(KEY_BACKSPACE)}, {KeyCode::forwardDelete, xkb(KEY_DELETE)},
        {KeyCode::alt, xkb(KEY_LEFTALT)},      {KeyCode::rightAlt, xkb(KEY_RIGHTALT)},
        {KeyCode::super, xkb(KEY_LEFTMETA)},    {KeyCode::keypadEnter, xkb(KEY_KPENTER)},
        {71, xkb(KEY_NUMLOCK)},          {82, xkb(KEY_KP0)},               {89, xkb(KEY_KP7)},
        {91, xkb(KEY_KP8)},              {122, xkb(KEY_F1)},               {99, xkb(KEY_F3)},
        {KeyCode::left, xkb(KEY_LEFT)},  {KeyCode::up, xkb(KEY_UP)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyCode);
        EXPECT_EQ(XkbKeyCodes::toXkb(c.keyCode), c.xkbKeyCode);
        EXPECT_EQ(XkbKeyCodes::fromXkb(c.xkbKeyCode), c.keyCode);
    }
}

// Both directions round-trip over their whole range, so the table is one-to-one.
TEST(XkbKeyCodesTest, IsOneToOne) {
    std::set<std::uint32_t> seen;
    for (std::uint16_t keyCode = 0; keyCode < 128; ++keyCode) {
        const auto xkbKeyCode = XkbKeyCodes::toXkb(keyCode);
        if (!xkbKeyCode) {
            continue;
        }
        EXPECT_TRUE(seen.insert(*xkbKeyCode).second) << "second key on XKB keycode " << *xkbKeyCode;
        EXPECT_EQ(XkbKeyCodes::fromXkb(*xkbKeyCode), keyCode);
    }
    for (std::uint32_t xkbKeyCode = 0; xkbKeyCode < xkb(KEY_MAX); ++xkbKeyCode) {
        if (const auto keyCode = XkbKeyCodes::fromXkb(xkbKeyCode)) {
            EXPECT_EQ(XkbKeyCodes::toXkb(*keyCode), xkbKeyCode);
        }
    }
}

TEST(XkbKeyCodesTest, KeysWithoutCounterpartMapToNone) {
    EXPECT_EQ(XkbKeyCodes::toXkb(52), std::nullopt);
    EXPECT_EQ(XkbKeyCodes::toXkb(127), std::nullopt);
    EXPECT_EQ(XkbKeyCodes::toXkb(1000), std::nullopt);
    EXPECT_EQ(XkbKeyCodes::fromXkb(0), std::nullopt);
    EXPECT_EQ(XkbKeyCodes::fromXkb(xkb(KEY_RESERVED)), std::nullopt);
    EXPECT_EQ(XkbKeyCodes::fromXkb(xkb(KEY_POWER)), std::nullopt);
}

}  // namespace
}  // namespace tessora
