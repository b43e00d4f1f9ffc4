#include "platform/x11/X11KeyRelay.h"

#include "platform/x11/X11ErrorTrap.h"

#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <cstring>

namespace tessora {

namespace {

// The server's own master keyboard, whose XTest keyboard core XTest requests go through.
constexpr int coreKeyboard = 3;

bool isXTest(const XIDeviceInfo& device) { return std::strstr(device.name, "XTEST") != nullptr; }

// One keyboard's presses and releases, or none of its events.
struct KeyEventMask {
    KeyEventMask(int deviceId, bool keys) : mask{deviceId, sizeof bits, bits} {
        if (!keys) return;
        XISetMask(bits, XI_KeyPress);
        XISetMask(bits, XI_KeyRelease);
    }
    KeyEventMask(const KeyEventMask&) = delete;
    KeyEventMask& operator=(const KeyEventMask&) = delete;

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XIEventMask mask;
};

XIGrabModifiers anyModifiers() { return XIGrabModifiers{static_cast<int>(XIAnyModifier), 0}; }

}  // namespace

X11KeyRelay::X11KeyRelay(Display* display) : display_(display) {
    int event = 0;
    int error = 0;
    XQueryExtension(display_, "XInputExtension", &xiOpcode_, &event, &error);
    int major = 2;
    int minor = 2;
    XIQueryVersion(display_, &major, &minor);
}

void X11KeyRelay::takeOver() {
    findKeyboards();
    typeKeyInHand();
    const X11ErrorTrap trap(display_);  // a keyboard may go meanwhile
    watch(true);
    for (const int keyboard : keyboards_) {
        KeyEventMask keys(keyboard, true);
        XIGrabModifiers modifiers = anyModifiers();
        XIGrabKeycode(display_, keyboard, XIAnyKeycode, DefaultRootWindow(display_), XIGrabModeAsync, XIGrabModeAsync,
                      False, &keys.mask, 1, &modifiers);
    }
    XSync(display_, False);
}

// The held keyboards float while the program holds them.
void X11KeyRelay::findKeyboards() {
    keyboards_.clear();
    int count = 0;
    XIDeviceInfo* all = XIQueryDevice(display_, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        const XIDeviceInfo& device = all[i];
        if (device.use == XIFloatingSlave && !isXTest(device)) keyboards_.push_back(device.deviceid);
        if (device.use == XISlaveKeyboard && isXTest(device) && device.attachment == coreKeyboard) {
            typingKeyboard_ = device.deviceid;
        }
    }
    if (all != nullptr) XIFreeDeviceInfo(all);
}

void X11KeyRelay::watch(bool keys) {
    for (const int keyboard : keyboards_) {
        KeyEventMask mask(keyboard, keys);
        XISelectEvents(display_, DefaultRootWindow(display_), &mask.mask, 1);
    }
}

void X11KeyRelay::typeKeyInHand() {
    KeyStates held;
    for (const int keyboard : keyboards_) held |= keysDownOn(keyboard);
    const KeyStates typed = keysDownOn(typingKeyboard_);
    for (unsigned int key = 8; key < 256; ++key) {
        if (held[key] != typed[key]) fake(key, held[key]);
    }
}

X11KeyRelay::KeyStates X11KeyRelay::keysDownOn(int deviceId) const {
    KeyStates down;
    const X11ErrorTrap trap(display_);  // a keyboard may go as it is asked
    XDevice* device = XOpenDevice(display_, static_cast<XID>(deviceId));
    if (device == nullptr) return down;
    XDeviceState* state = XQueryDeviceState(display_, device);
    const XInputClass* item = state != nullptr ? state->data : nullptr;
    for (int i = 0; state != nullptr && i < state->num_classes; ++i) {
        if (item->c_class == KeyClass) {
            const auto* keys = reinterpret_cast<const XKeyState*>(item);
            for (int key = 0; key < 256; ++key) down[key] = (keys->keys[key / 8] >> (key % 8)) & 1;
        }
        item = reinterpret_cast<const XInputClass*>(reinterpret_cast<const char*>(item) + item->length);
    }
    if (state != nullptr) XFreeDeviceState(state);
    XCloseDevice(display_, device);
    return down;
}

void X11KeyRelay::fake(unsigned int keycode, bool press) {
    XTestFakeKeyEvent(display_, keycode, press ? True : False, CurrentTime);
}

// A release that went straight on, the keyboard attached between two grabbed presses,
// comes here too and goes again: the server ignores the release of a key it does not hold.
void X11KeyRelay::relayPending() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != GenericEvent || event.xcookie.extension != xiOpcode_ ||
            !XGetEventData(display_, &event.xcookie)) {
            continue;
        }
        const int type = event.xcookie.evtype;
        if (type == XI_KeyPress || type == XI_KeyRelease) {
            const auto* key = static_cast<const XIDeviceEvent*>(event.xcookie.data);
            fake(static_cast<unsigned int>(key->detail), type == XI_KeyPress);
        }
        XFreeEventData(display_, &event.xcookie);
    }
    XFlush(display_);
}

// Unwatched first: a key that no longer comes by the grab goes straight on, not twice.
void X11KeyRelay::handBack() {
    {
        const X11ErrorTrap trap(display_);
        watch(false);
        for (const int keyboard : keyboards_) {
            XIGrabModifiers modifiers = anyModifiers();
            XIUngrabKeycode(display_, keyboard, XIAnyKeycode, DefaultRootWindow(display_), 1, &modifiers);
            XIUngrabDevice(display_, keyboard, CurrentTime);
        }
        XSync(display_, False);
    }
    relayPending();
    XSync(display_, False);
}

}  // namespace tessora
