/*
 * Settles a key's release from the two sets its press may be in, using up the entry found.
 */
#include "platform/x11/X11PressPairs.h"

namespace tessora {

X11PressPairs::Release X11PressPairs::release(unsigned int keycode, bool dropped) {
    if (deferred_.erase(keycode) > 0) return dropped ? Release::swallow : Release::deliverWithPress;
    if (heldBack_.erase(keycode) > 0 || dropped) return Release::swallow;
    return Release::deliver;
}

}  // namespace tessora
