/*
 * Keeps a set of grabbed keyboards in step with the devices the server has. grab() takes those
 * present, and the hierarchy events selected in the constructor bring later ones to handle(),
 * which grabs them through the same grabDevice() while holding_ is set. Each grab is synchronous,
 * so after each key the keyboard stays frozen until allowNext() is called. release() undoes it
 * all, and also serves as the rollback when grab() fails.
 */
#include "platform/x11/X11KeyboardGrabs.h"

#include "platform/x11/X11ErrorTrap.h"
#include "support/Logger.h"

#include <X11/extensions/XInput2.h>

#include <cstring>

namespace tessora {

namespace {

bool isPersonsKeyboard(const char* name, int use) {
    return use == XISlaveKeyboard && std::strstr(name, "XTEST") == nullptr;
}

}  // namespace

X11KeyboardGrabs::X11KeyboardGrabs(X11Display& display)
    : display_(display), handler_(display.addEventHandler([this](XEvent& event) { handle(event); })) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_HierarchyChanged);
    XIEventMask mask{XIAllDevices, sizeof bits, bits};
    XISelectEvents(display_.xlib(), display_.root(), &mask, 1);
}

X11KeyboardGrabs::~X11KeyboardGrabs() {
    release();
    display_.removeEventHandler(handler_);
}

bool X11KeyboardGrabs::grab(std::string& reason) {
    holding_ = true;
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display_.xlib(), XIAllDevices, &count);
    bool failed = false;
    for (int i = 0; i < count; ++i) {
        // grabDevice stands before the || so that it runs for each device even after one has
        // failed, and each failure gets its own log line.
        failed = !grabDevice(devices[i].deviceid, devices[i].name, devices[i].use) || failed;
    }
    XIFreeDeviceInfo(devices);
    if (grabbed_.empty() || failed) {
        reason = grabbed_.empty() ? "no keyboard could be grabbed" : "a keyboard could not be grabbed";
        release();
        return false;
    }
    return true;
}

bool X11KeyboardGrabs::grabDevice(int deviceId, const char* name, int use) {
    // A device already held counts as success, so grab() can be called again while holding and
    // takes only what is new.
    if (!isPersonsKeyboard(name, use) || holds(deviceId)) return true;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_KeyPress);
    XISetMask(bits, XI_KeyRelease);
    XIEventMask mask{deviceId, sizeof bits, bits};
    const Status status = XIGrabDevice(display_.xlib(), deviceId, display_.root(), CurrentTime, None, XIGrabModeSync,
                                       XIGrabModeAsync, False, &mask);
    if (status != Success) {
        logger().error("x11: could not grab keyboard {} '{}' (status {})", deviceId, name, status);
        return false;
    }
    grabbed_.insert(deviceId);
    allowNext(deviceId);  // a synchronous grab starts frozen
    logger().info("x11: grabbed keyboard {} '{}'", deviceId, name);
    return true;
}

void X11KeyboardGrabs::allowNext(int deviceId) {
    if (!holds(deviceId)) return;
    XIAllowEvents(display_.xlib(), deviceId, XISyncDevice, CurrentTime);
    // Without the flush the request could sit in Xlib's output buffer while the keyboard stays
    // frozen.
    XFlush(display_.xlib());
}

// Let go of while frozen, a key would be played again as the floating keyboard's own, which
// no application reads: the keyboards first hand over every key they hold, and those are
// routed, as still held, before the grabs are forgotten.
void X11KeyboardGrabs::release() {
    // Cleared before the dispatch below, so that a hierarchy event handled there does not grab a
    // keyboard anew.
    holding_ = false;
    for (const int deviceId : grabbed_) {
        XIAllowEvents(display_.xlib(), deviceId, XIAsyncDevice, CurrentTime);
        XIUngrabDevice(display_.xlib(), deviceId, CurrentTime);
    }
    // Waits until the server has carried out the requests above, so that the keys they set free
    // are in the queue for the dispatch; False keeps queued events instead of discarding them.
    // grabbed_ is cleared only after that, so holds() is still true while those keys are handled.
    XSync(display_.xlib(), False);
    display_.dispatchPendingEvents();
    grabbed_.clear();
}

// Keyboards plugged in later are grabbed as they come; gone ones are forgotten.
void X11KeyboardGrabs::handle(XEvent& event) {
    if (event.type != GenericEvent || event.xcookie.extension != display_.xiOpcode() ||
        event.xcookie.evtype != XI_HierarchyChanged || event.xcookie.data == nullptr) {
        return;
    }
    const auto* change = static_cast<const XIHierarchyEvent*>(event.xcookie.data);
    for (int i = 0; i < change->num_info; ++i) {
        const XIHierarchyInfo& info = change->info[i];
        // Forgetting comes before grabbing: a device that comes back under the same id would
        // otherwise be taken for held, and grabDevice would skip it.
        if (info.flags & (XISlaveRemoved | XIDeviceDisabled)) grabbed_.erase(info.deviceid);
        if (!holding_ || !(info.flags & (XISlaveAdded | XIDeviceEnabled | XISlaveAttached))) continue;
        int count = 0;
        const X11ErrorTrap trap(display_.xlib());  // it may be gone again already
        XIDeviceInfo* device = XIQueryDevice(display_.xlib(), info.deviceid, &count);
        // The device is queried afresh because the event carries no name, and its state may have
        // changed since the event was sent.
        if (device != nullptr && count == 1 && device->enabled) grabDevice(device->deviceid, device->name, device->use);
        if (device != nullptr) XIFreeDeviceInfo(device);
    }
}

}  // namespace tessora
