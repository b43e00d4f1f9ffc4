#include "platform/x11/X11KeyInjector.h"

#include "platform/KeyCodes.h"
#include "platform/xkb/ModifierKeys.h"
#include "platform/xkb/XkbKeyCodes.h"
#include "support/Unicode.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <utility>

namespace tessora {

namespace {

constexpr std::array<std::pair<std::uint64_t, std::uint16_t>, 4> flagKeys{{
    {EventFlag::shift, KeyCode::leftShift},
    {EventFlag::control, KeyCode::leftControl},
    {EventFlag::alt, KeyCode::leftAlt},
    {EventFlag::super, KeyCode::leftSuper},
}};

unsigned int xkbKey(std::uint16_t keyCode) { return XkbKeyCodes::toXkb(keyCode); }

// The held-modifier flag of an X keycode; Caps Lock is a lock, not held.
std::uint64_t heldFlag(unsigned int keycode) {
    const auto keyCode = XkbKeyCodes::fromXkb(keycode);
    const auto flag = keyCode ? ModifierKeys::flagOf(*keyCode) : std::nullopt;
    return flag && *flag != EventFlag::capsLock ? *flag : 0;
}

}  // namespace

X11KeyInjector::X11KeyInjector(X11Display& display, X11InputSources& sources, MainQueue& queue)
    : display_(display),
      sources_(sources),
      spares_(display, queue),
      spacing_(display),
      levelThree_(XKeysymToKeycode(display.xlib(), XK_ISO_Level3_Shift)) {}

void X11KeyInjector::fake(unsigned int keycode, bool press) {
    spacing_.beforeFaking(keycode, press);
    XTestFakeKeyEvent(display_.xlib(), keycode, press ? True : False, CurrentTime);
    lastPressed_ = press ? keycode : 0;
}

void X11KeyInjector::letGo(unsigned int keycode) {
    if (lastPressed_ == keycode && heldFlag(keycode) == EventFlag::alt) {
        const unsigned int control = xkbKey(KeyCode::leftControl);
        fake(control, true);
        fake(control, false);
    }
    fake(keycode, false);
}

void X11KeyInjector::trackUser(unsigned int keycode, bool press) {
    if (press) {
        userDown_.insert(keycode);
    } else {
        userDown_.erase(keycode);
    }
}

// Sends the release as it is, without the Control tap, so a lone Option press still reaches the
// application as one.
void X11KeyInjector::passThrough(unsigned int keycode, bool press) {
    trackUser(keycode, press);
    fake(keycode, press);
    display_.flush();
}

void X11KeyInjector::replay(unsigned int keycode, bool press) {
    trackUser(keycode, press);
    if (press) {
        fake(keycode, true);
    } else {
        letGo(keycode);
    }
    display_.flush();
}

// Sends one half of a keystroke; the modifiers are set and restored around each half separately.
void X11KeyInjector::press(unsigned int keycode, std::uint64_t flags, bool down) {
    std::vector<unsigned int> modifiers;
    for (const auto& [flag, key] : flagKeys) {
        if ((flags & flag) != 0) modifiers.push_back(xkbKey(key));
    }
    withModifiers(modifiers, [&] { fake(keycode, down); });
    display_.flush();
}

void X11KeyInjector::withModifiers(const std::vector<unsigned int>& modifiers, const std::function<void()>& action) {
    std::uint64_t wanted = 0;
    for (const unsigned int key : modifiers) wanted |= heldFlag(key);
    std::vector<unsigned int> released;
    for (const unsigned int key : userDown_) {
        // Keys that are not modifiers have flag 0 and stay down. With Shift and Option held and
        // only Shift wanted, Option alone is lifted.
        if (heldFlag(key) != 0 && (heldFlag(key) & wanted) == 0) released.push_back(key);
    }
    std::vector<unsigned int> pressed;
    for (const unsigned int key : modifiers) {
        if (userDown_.count(key) == 0) pressed.push_back(key);
    }
    // Unwanted modifiers go up before wanted ones go down, so the action sees just the wanted set.
    // The record of the user's keys is left alone, as the fingers have not moved.
    for (const unsigned int key : released) letGo(key);
    for (const unsigned int key : pressed) fake(key, true);
    action();
    for (auto key = pressed.rbegin(); key != pressed.rend(); ++key) fake(*key, false);
    // Pressed again because the user still holds them, and the next real key must find them down.
    for (const unsigned int key : released) fake(key, true);
}

bool X11KeyInjector::type(std::string_view character) {
    const Locks locks = serverLocks();
    if (const auto stroke = strokeFor(character, locks.group)) {
        typeStroke(*stroke, locks);
        return true;
    }
    bool typed = !character.empty();
    for (const char32_t codePoint : Unicode::scalars(character)) typed = spares_.type(codePoint) && typed;
    return typed;
}

X11KeyInjector::Locks X11KeyInjector::serverLocks() const {
    XkbStateRec state;
    if (XkbGetState(display_.xlib(), XkbUseCoreKbd, &state) != Success) return {sources_.currentGroup(), false};
    return {state.locked_group, (state.locked_mods & LockMask) != 0};
}

std::optional<X11KeyInjector::Stroke> X11KeyInjector::strokeFor(std::string_view character, int current) const {
    if (auto stroke = strokeIn(current, character)) return stroke;
    for (const auto& source : sources_.enabledSources()) {
        const auto group = sources_.groupOf(source.handle);
        if (!group || *group == current) continue;
        if (auto stroke = strokeIn(*group, character)) return stroke;
    }
    return std::nullopt;
}

std::optional<X11KeyInjector::Stroke> X11KeyInjector::strokeIn(int group, std::string_view character) const {
    const XkbLayout* layout = sources_.layoutOfGroup(group);
    const auto keyStroke = layout ? layout->keyFor(character) : std::nullopt;
    if (!keyStroke) return std::nullopt;
    Stroke stroke{xkbKey(keyStroke->keyCode), group, {}};
    const std::uint64_t flags = keyStroke->flags;
    if ((flags & EventFlag::shift) != 0) stroke.modifiers.push_back(xkbKey(KeyCode::leftShift));
    if ((flags & EventFlag::altGr) != 0) {
        if (levelThree_ == 0) return std::nullopt;
        stroke.modifiers.push_back(levelThree_);
    }
    if (stroke.keycode == 0) return std::nullopt;
    return stroke;
}

// The group and Caps Lock are the keyboard's, not the key's: both are set for the key
// alone and put back.
void X11KeyInjector::typeStroke(const Stroke& stroke, const Locks& locks) {
    const int group = locks.group;
    const bool capsLock = locks.capsLock;
    if (stroke.group != group) XkbLockGroup(display_.xlib(), XkbUseCoreKbd, static_cast<unsigned int>(stroke.group));
    if (capsLock) setCapsLock(false);
    withModifiers(stroke.modifiers, [&] {
        fake(stroke.keycode, true);
        fake(stroke.keycode, false);
    });
    if (capsLock) setCapsLock(true);
    if (stroke.group != group) XkbLockGroup(display_.xlib(), XkbUseCoreKbd, static_cast<unsigned int>(group));
    display_.flush();
}

// The mask limits the change to Caps Lock; other locks such as Num Lock keep their state.
void X11KeyInjector::setCapsLock(bool on) { XkbLockModifiers(display_.xlib(), XkbUseCoreKbd, LockMask, on ? LockMask : 0); }

}  // namespace tessora
