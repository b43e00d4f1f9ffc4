#include "platform/x11/X11FocusTracker.h"

namespace tessora {

X11FocusTracker::X11FocusTracker(X11Display& display, Observer observer)
    : display_(display),
      observer_(std::move(observer)),
      handler_(display.addEventHandler([this](XEvent& event) { handle(event); })) {
    display_.addEventMask(display_.root(), FocusChangeMask | PropertyChangeMask);
    follow();
}

X11FocusTracker::~X11FocusTracker() { display_.removeEventHandler(handler_); }

void X11FocusTracker::handle(const XEvent& event) {
    if (event.type == FocusOut && event.xfocus.mode == NotifyGrab) {
        setGrabbed(!popupMenuOnTop());
    } else if (event.type == FocusIn && event.xfocus.mode == NotifyUngrab) {
        setGrabbed(false);
        follow();
    } else if ((event.type == FocusIn || event.type == FocusOut) &&
               (event.xfocus.mode == NotifyNormal || event.xfocus.mode == NotifyWhileGrabbed)) {
        // While the backend holds the keyboards, ordinary moves come as "while grabbed".
        follow();
    } else if (event.type == PropertyNotify && event.xproperty.window == display_.root() &&
               event.xproperty.atom == display_.atom("_NET_ACTIVE_WINDOW")) {
        follow();
    } else if (event.type == DestroyNotify) {
        display_.forgetWindow(event.xdestroywindow.window);
        // The server hands a gone window's id to the next client: a window with the same id
        // may have the focus by now.
        if (event.xdestroywindow.window != focus_) return;
        focus_ = None;
        follow();
    }
}

// Focus events come to the window that has the focus, so each move re-selects them on
// the new one.
void X11FocusTracker::follow() {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_.xlib(), &focus, &revert);
    if (focus == PointerRoot) focus = display_.root();
    if (focus == focus_) return;
    focus_ = focus;
    if (focus_ != None && focus_ != display_.root()) display_.addEventMask(focus_, FocusChangeMask | StructureNotifyMask);
    if (observer_.focusChanged) observer_.focusChanged(focus_);
}

// A menu takes the keyboard too, from an override-redirect window it puts on top of all;
// a password prompt asks from a window of its own.
bool X11FocusTracker::popupMenuOnTop() const {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_.xlib(), display_.root(), &root, &parent, &children, &count) == 0) return false;
    bool menu = false;
    for (unsigned int i = count; i-- > 0;) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_.xlib(), children[i], &attributes) == 0 || attributes.map_state != IsViewable) {
            continue;
        }
        menu = attributes.override_redirect == True;
        break;
    }
    if (children != nullptr) XFree(children);
    return menu;
}

void X11FocusTracker::setGrabbed(bool grabbed) {
    if (grabbed == grabbed_) return;
    grabbed_ = grabbed;
    if (observer_.grabChanged) observer_.grabChanged(grabbed);
}

}  // namespace tessora
