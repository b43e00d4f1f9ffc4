/*
 * Looks the keyboard up by device name on its own X connection and takes an asynchronous XInput2
 * grab of it, recording whether the server granted it.
 */
#include "tests/x11/KeyboardHolder.h"

#include <X11/extensions/XInput2.h>

#include <cstring>

namespace tessora::test {

KeyboardHolder::KeyboardHolder(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(devices[i].name, "Xvfb keyboard") == 0) device_ = devices[i].deviceid;
    }
    XIFreeDeviceInfo(devices);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_KeyPress);
    XIEventMask mask{device_, sizeof bits, bits};
    grabbed_ = XIGrabDevice(display_, device_, DefaultRootWindow(display_), CurrentTime, None, XIGrabModeAsync,
                            XIGrabModeAsync, False, &mask) == Success;
    XSync(display_, False);
}

// Closing the connection makes the server release the grab, so there is no explicit ungrab.
KeyboardHolder::~KeyboardHolder() { XCloseDisplay(display_); }

}  // namespace tessora::test
