/*
 * Plays key presses into the X server through XTest, on a display connection of its own. The
 * constructor finds the keyboard by name and opens it; press, release, tap and typeUsKeys all end
 * in send, the one place that talks to XTest.
 */
#include "tests/x11/TestTypist.h"

#include "platform/KeyCodes.h"
#include "platform/xkb/XkbKeyCodes.h"
#include "platform/xkb/XkbLayout.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <cstring>
#include <thread>
#include <memory>
#include <optional>

namespace tessora::test {

namespace {

constexpr const char* keyboardName = "Xvfb keyboard";

struct KeyboardState {
    int deviceId;
    int use;  // XISlaveKeyboard while attached, XIFloatingSlave while grabbed
};

// Copies the id and use out before the list is freed; empty when no device bears the name.
std::optional<KeyboardState> keyboardInfo(Display* display) {
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    std::optional<KeyboardState> found;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(devices[i].name, keyboardName) == 0) found = KeyboardState{devices[i].deviceid, devices[i].use};
    }
    XIFreeDeviceInfo(devices);
    return found;
}

}  // namespace

TestTypist::TestTypist(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    const auto keyboard = keyboardInfo(display_);
    // Without the device keyboard_ stays null, and send then does nothing.
    if (keyboard) keyboard_ = XOpenDevice(display_, static_cast<XID>(keyboard->deviceId));
}

TestTypist::~TestTypist() {
    if (keyboard_ != nullptr) XCloseDevice(display_, keyboard_);
    XCloseDisplay(display_);
}

void TestTypist::send(std::uint16_t keyCode, bool press) {
    if (keyboard_ == nullptr) return;
    XTestFakeDeviceKeyEvent(display_, keyboard_, XkbKeyCodes::toXkb(keyCode), press ? True : False, nullptr, 0, CurrentTime);
    // Waits until the server has handled the key, so a request another client makes afterwards
    // finds it already pressed.
    XSync(display_, False);
}

// Asked afresh on every call, as the use changes with each grab and release.
bool TestTypist::keyboardIsHeld() const {
    const auto keyboard = keyboardInfo(display_);
    return keyboard && keyboard->use == XIFloatingSlave;
}

void TestTypist::press(std::uint16_t keyCode) { send(keyCode, true); }
void TestTypist::release(std::uint16_t keyCode) { send(keyCode, false); }

void TestTypist::tap(std::uint16_t keyCode) {
    press(keyCode);
    release(keyCode);
}

void TestTypist::typeUsKeys(const std::string& letters) {
    static const std::unique_ptr<XkbLayout> us = XkbLayout::compile("us");
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(personsPace);
        // Only the stroke's key code is used, not its flags, and a character without a key is
        // skipped.
        const auto stroke = us->keyFor(std::string(1, letters[i]));
        if (stroke) tap(stroke->keyCode);
    }
}

}  // namespace tessora::test
