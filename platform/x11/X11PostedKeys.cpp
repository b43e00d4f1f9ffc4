#include "platform/x11/X11PostedKeys.h"

#include "platform/KeyCodes.h"
#include "platform/xkb/ModifierKeys.h"
#include "platform/xkb/XkbKeyCodes.h"
#include "support/Logger.h"

namespace tessora {

void X11PostedKeys::deliver(const KeyboardEvent& event) {
    if (event.type == EventType::flagsChanged) {
        changeModifier(event);
        return;
    }
    if (event.type != EventType::keyDown) return;
    const bool shortcut = (event.flags & EventFlag::shortcuts) != 0;
    if (!event.text.empty() && !shortcut) {
        if (!injector_.type(event.text)) logger().error("x11: no key types a posted character");
        return;
    }
    pressKey(event);
}

void X11PostedKeys::pressKey(const KeyboardEvent& event) {
    const unsigned int keycode = XkbKeyCodes::toXkb(event.keyCode);
    const std::uint64_t flags = event.flags & EventFlag::modifiers;
    injector_.press(keycode, flags, true);
    injector_.press(keycode, flags, false);
}

// A replayed modifier of the user's: pressed when its flag is in the event's flags. Caps
// Lock and the keymap's layout switch act when pressed, so they are replayed as a whole
// press: the user's switch held during an edit is made when it is let through.
void X11PostedKeys::changeModifier(const KeyboardEvent& event) {
    const unsigned int keycode = XkbKeyCodes::toXkb(event.keyCode);
    const auto flag = ModifierKeys::flagOf(event.keyCode);
    if (!flag) return;
    const bool wholePress = event.keyCode == KeyCode::capsLock || (event.flags & EventFlag::layoutSwitch) != 0;
    injector_.replay(keycode, wholePress || (event.flags & *flag) != 0);
    if (wholePress) injector_.replay(keycode, false);
}

}  // namespace tessora
