/*
 * Translates Qt key presses into evdev codes and the program's modifier flags, keeping no state.
 * keyCode() goes by the native scan code when there is one and otherwise by a table of what US
 * keys type; modifierFlags() turns Qt's modifier set into a bit mask; isModifierKey() recognises
 * presses that are only a modifier or a lock. None of them calls another, so a caller recording a
 * combination puts the answers together itself.
 */
#include "ui/QtKeyMapping.h"

#include "platform/KeyCodes.h"
#include "platform/xkb/XkbKeyCodes.h"

#include <QKeyEvent>

#include <linux/input-event-codes.h>

#include <algorithm>
#include <array>
#include <utility>

namespace tessora {

namespace {

using KeyEntry = std::pair<int, std::uint16_t>;  // Qt key, evdev code of the key typing it

// The keys of a US ANSI keyboard by what they type there, shifted or not.
constexpr std::array qtKeys{
    KeyEntry{Qt::Key_A, KEY_A},
    KeyEntry{Qt::Key_B, KEY_B},
    KeyEntry{Qt::Key_C, KEY_C},
    KeyEntry{Qt::Key_D, KEY_D},
    KeyEntry{Qt::Key_E, KEY_E},
    KeyEntry{Qt::Key_F, KEY_F},
    KeyEntry{Qt::Key_G, KEY_G},
    KeyEntry{Qt::Key_H, KEY_H},
    KeyEntry{Qt::Key_I, KEY_I},
    KeyEntry{Qt::Key_J, KEY_J},
    KeyEntry{Qt::Key_K, KEY_K},
    KeyEntry{Qt::Key_L, KEY_L},
    KeyEntry{Qt::Key_M, KEY_M},
    KeyEntry{Qt::Key_N, KEY_N},
    KeyEntry{Qt::Key_O, KEY_O},
    KeyEntry{Qt::Key_P, KEY_P},
    KeyEntry{Qt::Key_Q, KEY_Q},
    KeyEntry{Qt::Key_R, KEY_R},
    KeyEntry{Qt::Key_S, KEY_S},
    KeyEntry{Qt::Key_T, KEY_T},
    KeyEntry{Qt::Key_U, KEY_U},
    KeyEntry{Qt::Key_V, KEY_V},
    KeyEntry{Qt::Key_W, KEY_W},
    KeyEntry{Qt::Key_X, KEY_X},
    KeyEntry{Qt::Key_Y, KEY_Y},
    KeyEntry{Qt::Key_Z, KEY_Z},
    KeyEntry{Qt::Key_1, KEY_1},
    KeyEntry{Qt::Key_Exclam, KEY_1},
    KeyEntry{Qt::Key_2, KEY_2},
    KeyEntry{Qt::Key_At, KEY_2},
    KeyEntry{Qt::Key_3, KEY_3},
    KeyEntry{Qt::Key_NumberSign, KEY_3},
    KeyEntry{Qt::Key_4, KEY_4},
    KeyEntry{Qt::Key_Dollar, KEY_4},
    KeyEntry{Qt::Key_5, KEY_5},
    KeyEntry{Qt::Key_Percent, KEY_5},
    KeyEntry{Qt::Key_6, KEY_6},
    KeyEntry{Qt::Key_AsciiCircum, KEY_6},
    KeyEntry{Qt::Key_7, KEY_7},
    KeyEntry{Qt::Key_Ampersand, KEY_7},
    KeyEntry{Qt::Key_8, KEY_8},
    KeyEntry{Qt::Key_Asterisk, KEY_8},
    KeyEntry{Qt::Key_9, KEY_9},
    KeyEntry{Qt::Key_ParenLeft, KEY_9},
    KeyEntry{Qt::Key_0, KEY_0},
    KeyEntry{Qt::Key_ParenRight, KEY_0},
    KeyEntry{Qt::Key_Minus, KEY_MINUS},
    KeyEntry{Qt::Key_Underscore, KEY_MINUS},
    KeyEntry{Qt::Key_Equal, KEY_EQUAL},
    KeyEntry{Qt::Key_Plus, KEY_EQUAL},
    KeyEntry{Qt::Key_BracketLeft, KEY_LEFTBRACE},
    KeyEntry{Qt::Key_BraceLeft, KEY_LEFTBRACE},
    KeyEntry{Qt::Key_BracketRight, KEY_RIGHTBRACE},
    KeyEntry{Qt::Key_BraceRight, KEY_RIGHTBRACE},
    KeyEntry{Qt::Key_Backslash, KEY_BACKSLASH},
    KeyEntry{Qt::Key_Bar, KEY_BACKSLASH},
    KeyEntry{Qt::Key_Semicolon, KEY_SEMICOLON},
    KeyEntry{Qt::Key_Colon, KEY_SEMICOLON},
    KeyEntry{Qt::Key_Apostrophe, KEY_APOSTROPHE},
    KeyEntry{Qt::Key_QuoteDbl, KEY_APOSTROPHE},
    KeyEntry{Qt::Key_Comma, KEY_COMMA},
    KeyEntry{Qt::Key_Less, KEY_COMMA},
    KeyEntry{Qt::Key_Period, KEY_DOT},
    KeyEntry{Qt::Key_Greater, KEY_DOT},
    KeyEntry{Qt::Key_Slash, KEY_SLASH},
    KeyEntry{Qt::Key_Question, KEY_SLASH},
    KeyEntry{Qt::Key_QuoteLeft, KEY_GRAVE},
    KeyEntry{Qt::Key_AsciiTilde, KEY_GRAVE},
    KeyEntry{Qt::Key_Space, KEY_SPACE},
    KeyEntry{Qt::Key_Return, KEY_ENTER},
    KeyEntry{Qt::Key_Enter, KEY_KPENTER},
    KeyEntry{Qt::Key_Tab, KEY_TAB},
    KeyEntry{Qt::Key_Backtab, KEY_TAB},  // Shift+Tab
    KeyEntry{Qt::Key_Escape, KEY_ESC},
    KeyEntry{Qt::Key_Backspace, KEY_BACKSPACE},
    KeyEntry{Qt::Key_Delete, KEY_DELETE},
    KeyEntry{Qt::Key_Insert, KEY_INSERT},
    KeyEntry{Qt::Key_Home, KEY_HOME},
    KeyEntry{Qt::Key_End, KEY_END},
    KeyEntry{Qt::Key_PageUp, KEY_PAGEUP},
    KeyEntry{Qt::Key_PageDown, KEY_PAGEDOWN},
    KeyEntry{Qt::Key_Left, KEY_LEFT},
    KeyEntry{Qt::Key_Right, KEY_RIGHT},
    KeyEntry{Qt::Key_Up, KEY_UP},
    KeyEntry{Qt::Key_Down, KEY_DOWN},
    KeyEntry{Qt::Key_F1, KEY_F1},
    KeyEntry{Qt::Key_F2, KEY_F2},
    KeyEntry{Qt::Key_F3, KEY_F3},
    KeyEntry{Qt::Key_F4, KEY_F4},
    KeyEntry{Qt::Key_F5, KEY_F5},
    KeyEntry{Qt::Key_F6, KEY_F6},
    KeyEntry{Qt::Key_F7, KEY_F7},
    KeyEntry{Qt::Key_F8, KEY_F8},
    KeyEntry{Qt::Key_F9, KEY_F9},
    KeyEntry{Qt::Key_F10, KEY_F10},
    KeyEntry{Qt::Key_F11, KEY_F11},
    KeyEntry{Qt::Key_F12, KEY_F12},
};

using ModifierEntry = std::pair<Qt::KeyboardModifier, std::uint64_t>;

constexpr std::array modifierFlagsOf{
    ModifierEntry{Qt::ShiftModifier, EventFlag::shift},
    ModifierEntry{Qt::ControlModifier, EventFlag::control},
    ModifierEntry{Qt::AltModifier, EventFlag::alt},
    ModifierEntry{Qt::MetaModifier, EventFlag::super},
};

// Wider than the table above: AltGr, Mode_switch and the lock keys are recognised as keys but add
// no flag. Super and Hyper stand beside Meta because Qt has separate key values for them.
constexpr std::array modifierKeys{
    Qt::Key_Shift,     Qt::Key_Control,  Qt::Key_Meta,    Qt::Key_Alt,     Qt::Key_AltGr,
    Qt::Key_Super_L,   Qt::Key_Super_R,  Qt::Key_Hyper_L, Qt::Key_Hyper_R, Qt::Key_Mode_switch,
    Qt::Key_CapsLock,  Qt::Key_NumLock,  Qt::Key_ScrollLock,
};

// Several Qt keys may lead to one code, since Shift changes the key value: both Key_1 and
// Key_Exclam give KEY_1. A value outside the table, such as a Cyrillic letter's, gives none.
std::optional<std::uint16_t> fromQtKey(int qtKey) {
    const auto* entry = std::ranges::find(qtKeys, qtKey, &KeyEntry::first);
    if (entry == qtKeys.end()) {
        return std::nullopt;
    }
    return entry->second;
}

}  // namespace

std::optional<std::uint16_t> QtKeyMapping::keyCode(const QKeyEvent& event) {
    // Zero means the event carries no scan code, as with one made in code. The scan code has to
    // come first: the key that types A on a US layout types Ф on a Russian one, but its XKB
    // keycode is 38 either way.
    if (event.nativeScanCode() != 0) {
        // This answer is final: whatever fromXkb() returns, the table below is not tried as well.
        return XkbKeyCodes::fromXkb(event.nativeScanCode());
    }
    // The table does not tell the keypad apart: a keypad 1 has the same Qt key value as the
    // top-row 1 and comes out as KEY_1.
    return fromQtKey(event.key());
}

std::uint64_t QtKeyMapping::modifierFlags(Qt::KeyboardModifiers modifiers) {
    std::uint64_t flags = 0;
    for (const auto& [modifier, flag] : modifierFlagsOf) {
        // Flags are joined with OR, so Shift and Control give both flags, while Shift and keypad
        // give shift alone; with no listed modifier the result stays 0.
        if (modifiers.testFlag(modifier)) flags |= flag;
    }
    return flags;
}

// Takes Qt's key value, not an evdev code, so it has to be given event.key().
bool QtKeyMapping::isModifierKey(int qtKey) { return std::ranges::find(modifierKeys, qtKey) != modifierKeys.end(); }

}  // namespace tessora
