/*
 * Opens the server connection, checks its extensions and hands incoming events to the registered
 * handlers. open returns an object only once the required extensions are found.
 * dispatchPendingEvents then reads events one by one and passes each to dispatch, which tolerates
 * handlers being added or removed, and events being dispatched again, from inside a handler. Atoms
 * and event masks are remembered per connection.
 */
#include "platform/x11/X11Display.h"

#include "platform/x11/X11ErrorTrap.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>

namespace tessora {

std::unique_ptr<X11Display> X11Display::open(const std::string& name, std::string& reason) {
    X11ErrorTrap::installDefaultHandler();
    Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (display == nullptr) {
        const char* shown = name.empty() ? XDisplayName(nullptr) : name.c_str();
        reason = std::string("cannot open display '") + (shown != nullptr ? shown : "") + "'";
        return nullptr;
    }
    // Owned before the check, so a missing extension closes the connection through the destructor.
    std::unique_ptr<X11Display> opened(new X11Display(display));
    if (!opened->checkExtensions(reason)) return nullptr;
    return opened;
}

X11Display::~X11Display() { XCloseDisplay(display_); }

bool X11Display::checkExtensions(std::string& reason) {
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 2;
    // The version variables carry the version this client supports in and the server's answer out:
    // an answer of 2.0 is refused, 2.2 accepted.
    if (!XQueryExtension(display_, "XInputExtension", &xiOpcode_, &event, &error) ||
        XIQueryVersion(display_, &major, &minor) != Success || major < 2 || (major == 2 && minor < 2)) {
        reason = "the X server lacks XInput 2.2";
        return false;
    }
    int testMajor = 0;
    int testMinor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &testMajor, &testMinor)) {
        reason = "the X server lacks XTest";
        return false;
    }
    int xkbOpcode = 0;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    if (!XkbQueryExtension(display_, &xkbOpcode, &xkbEventType_, &error, &xkbMajor, &xkbMinor)) {
        reason = "the X server lacks XKB";
        return false;
    }
    // Its absence is only recorded, as XRes is optional.
    hasXRes_ = XResQueryExtension(display_, &event, &error) != 0;
    return true;
}

Window X11Display::root() const { return DefaultRootWindow(display_); }

int X11Display::fileDescriptor() const { return ConnectionNumber(display_); }

// Asks the server once per name; False makes it create an atom that does not exist yet.
Atom X11Display::atom(std::string_view name) {
    const auto known = atoms_.find(name);
    if (known != atoms_.end()) return known->second;
    const std::string key(name);
    const Atom interned = XInternAtom(display_, key.c_str(), False);
    atoms_.emplace(key, interned);
    return interned;
}

// Masks accumulate: asking for 1 and then 4 selects 5, and asking for 4 again sends nothing.
void X11Display::addEventMask(Window window, long mask) {
    long& selected = eventMasks_[window];
    if ((selected & mask) == mask) return;
    selected |= mask;
    const X11ErrorTrap trap(display_);  // the window may be gone already
    XSelectInput(display_, window, selected);
}

// The server may reuse a window's id; a mask left here would make addEventMask skip selecting on
// the new window.
void X11Display::forgetWindow(Window window) { eventMasks_.erase(window); }

X11Display::HandlerId X11Display::addEventHandler(EventHandler handler) {
    const HandlerId id = nextHandler_++;
    handlers_.push_back({id, std::make_shared<EventHandler>(std::move(handler))});
    return id;
}

// Only emptied here: a handler may remove one while events are being handed out.
void X11Display::removeEventHandler(HandlerId id) {
    for (Handler& handler : handlers_) {
        if (handler.id == id) handler.handle = nullptr;
    }
}

void X11Display::dispatchPendingEvents() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        const bool withData = event.type == GenericEvent && event.xcookie.extension == xiOpcode_ &&
                              XGetEventData(display_, &event.xcookie);
        // XInput 2 data is freed once dispatch returns, so a handler must copy what it wants to
        // keep.
        dispatch(event);
        if (withData) XFreeEventData(display_, &event.xcookie);
    }
}

// Handlers added meanwhile wait for the next event; removed ones are dropped afterwards.
void X11Display::dispatch(XEvent& event) {
    ++dispatchDepth_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copied pointer and the index stay good when a handler removes itself or adds
        // another, which may reallocate the vector.
        const std::shared_ptr<EventHandler> handle = handlers_[i].handle;
        if (handle) (*handle)(event);
    }
    // Only the outermost dispatch erases; doing so in a nested one would shift entries under the
    // outer loop's index and count.
    if (--dispatchDepth_ == 0) std::erase_if(handlers_, [](const Handler& handler) { return !handler.handle; });
}

void X11Display::flush() { XFlush(display_); }

}  // namespace tessora
