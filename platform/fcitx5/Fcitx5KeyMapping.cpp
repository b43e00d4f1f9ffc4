/*
 * Translates between the framework's keys and the program's key codes and event flags, keeping no
 * state between calls. One table of modifier pairs is read in both directions, so the two flag
 * conversions mirror each other. A second table serves only the way out to the framework, where a
 * key found there takes its symbol by name and another takes it from its text.
 */
#include "platform/fcitx5/Fcitx5KeyMapping.h"

#include "platform/KeyCodes.h"
#include "platform/xkb/XkbKeyCodes.h"
#include "support/Unicode.h"

#include <array>
#include <utility>

namespace tessora {

namespace {

using fcitx::KeyState;

// A state or flag without a pair here is dropped in both directions: flagsOf and statesOf walk
// this table and nothing else.
constexpr std::array stateFlags{
    std::pair{KeyState::Shift, EventFlag::shift},    std::pair{KeyState::CapsLock, EventFlag::capsLock},
    std::pair{KeyState::Ctrl, EventFlag::control},   std::pair{KeyState::Alt, EventFlag::alt},
    std::pair{KeyState::Super, EventFlag::super},    std::pair{KeyState::Mod5, EventFlag::altGr},
    std::pair{KeyState::NumLock, EventFlag::numLock},
};

// The size is written out, so a new entry needs a higher count. A count above the entries would
// still compile and fill the rest with pairs of zeros, which would then match key code 0.
constexpr std::array<std::pair<std::uint16_t, fcitx::KeySym>, 23> namedKeys{{
    {KeyCode::enter, FcitxKey_Return},   {KeyCode::keypadEnter, FcitxKey_KP_Enter},
    {KeyCode::tab, FcitxKey_Tab},            {KeyCode::backspace, FcitxKey_BackSpace},
    {KeyCode::escape, FcitxKey_Escape},      {KeyCode::forwardDelete, FcitxKey_Delete},
    {KeyCode::home, FcitxKey_Home},          {KeyCode::end, FcitxKey_End},
    {KeyCode::pageUp, FcitxKey_Page_Up},     {KeyCode::pageDown, FcitxKey_Page_Down},
    {KeyCode::left, FcitxKey_Left},          {KeyCode::right, FcitxKey_Right},
    {KeyCode::up, FcitxKey_Up},              {KeyCode::down, FcitxKey_Down},
    {KeyCode::space, FcitxKey_space},        {KeyCode::leftShift, FcitxKey_Shift_L},
    {KeyCode::rightShift, FcitxKey_Shift_R}, {KeyCode::leftControl, FcitxKey_Control_L},
    {KeyCode::rightControl, FcitxKey_Control_R}, {KeyCode::leftAlt, FcitxKey_Alt_L},
    {KeyCode::rightAlt, FcitxKey_Alt_R},  {KeyCode::leftSuper, FcitxKey_Super_L},
    {KeyCode::capsLock, FcitxKey_Caps_Lock},
}};

}  // namespace

std::uint64_t Fcitx5KeyMapping::flagsOf(fcitx::KeyStates states) {
    std::uint64_t flags = 0;
    for (const auto& [state, flag] : stateFlags) {
        if (states.test(state)) flags |= flag;
    }
    return flags;
}

fcitx::KeyStates Fcitx5KeyMapping::statesOf(std::uint64_t flags) {
    fcitx::KeyStates states;
    for (const auto& [state, flag] : stateFlags) {
        if (flags & flag) states |= state;
    }
    return states;
}

// The symbol decides, not the position of the key: a right Alt that the keymap turns into
// ISO_Level3_Shift gives altGr, while one left as Alt_R gives alt. Meta counts as alt too.
std::optional<std::uint64_t> Fcitx5KeyMapping::modifierFlagOf(fcitx::KeySym sym) {
    switch (sym) {
        case FcitxKey_Shift_L:
        case FcitxKey_Shift_R: return EventFlag::shift;
        case FcitxKey_Control_L:
        case FcitxKey_Control_R: return EventFlag::control;
        case FcitxKey_Alt_L:
        case FcitxKey_Alt_R:
        case FcitxKey_Meta_L:
        case FcitxKey_Meta_R: return EventFlag::alt;
        case FcitxKey_Super_L:
        case FcitxKey_Super_R: return EventFlag::super;
        case FcitxKey_ISO_Level3_Shift: return EventFlag::altGr;
        case FcitxKey_Caps_Lock: return EventFlag::capsLock;
        default: return std::nullopt;
    }
}

// A lock goes on and off with its press; a modifier is held from its press to its release.
std::uint64_t Fcitx5KeyMapping::flagsAfter(const fcitx::Key& key, bool isRelease) {
    // With Control held, pressing Shift_L arrives with Control alone and gives control and shift;
    // its release arrives with both and gives control. Pressing Caps Lock while it is on clears
    // its flag, and the release changes nothing.
    const std::uint64_t before = flagsOf(key.states());
    const auto flag = modifierFlagOf(key.sym());
    if (!flag) return before;
    if (*flag == EventFlag::capsLock) return isRelease ? before : before ^ EventFlag::capsLock;
    return isRelease ? before & ~*flag : before | *flag;
}

std::optional<fcitx::Key> Fcitx5KeyMapping::keyOf(std::uint16_t keyCode, std::uint64_t flags, std::string_view text) {
    fcitx::KeySym sym = FcitxKey_None;
    for (const auto& [named, namedSym] : namedKeys) {
        if (named == keyCode) sym = namedSym;
    }
    // The table has gone first, so Enter stays Return even when it comes with text. Only the first
    // scalar of the text makes the symbol, and the check for empty text keeps front() off an empty
    // sequence.
    if (sym == FcitxKey_None && !text.empty()) sym = fcitx::Key::keySymFromUnicode(Unicode::scalars(text).front());
    if (sym == FcitxKey_None) return std::nullopt;
    return fcitx::Key(sym, statesOf(flags), static_cast<int>(XkbKeyCodes::toXkb(keyCode)));
}

}  // namespace tessora
