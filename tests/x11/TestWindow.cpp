/*
 * A client window that records the keys it gets. Arriving events wait on the window's own
 * connection until pump takes them: it appends each key event to keyEvents_ and keyLog_, and hands
 * presses on to keyPressed, which edits text_. So the text and the logs change only when pump is
 * called. The methods that send requests end them with XSync, so the server has handled them on
 * return.
 */
#include "tests/x11/TestWindow.h"

#include "support/FalseWarnings.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <vector>

namespace tessora::test {

TestWindow::TestWindow(const std::string& display, const std::string& windowClass)
    : display_(XOpenDisplay(display.c_str())) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, 0, 0);
    // XClassHint wants writable, null-terminated strings, hence the copy; it serves as both
    // instance name and class.
    std::vector<char> name(windowClass.begin(), windowClass.end());
    name.push_back('\0');
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(display_, window_, &hint);
    XSelectInput(display_, window_, KeyPressMask | KeyReleaseMask);
    XMapWindow(display_, window_);
    XSync(display_, False);
}

// Closing the connection also makes the server destroy its windows and end its grabs, so neither
// is undone one by one.
TestWindow::~TestWindow() { XCloseDisplay(display_); }

Window TestWindow::child() {
    if (child_ == None) {
        child_ = XCreateSimpleWindow(display_, window_, 10, 10, 50, 50, 0, 0, 0);
        XSelectInput(display_, child_, KeyPressMask | KeyReleaseMask);
        XMapWindow(display_, child_);
        XSync(display_, False);
    }
    return child_;
}

void TestWindow::focus(Window target) {
    XSetInputFocus(display_, target, RevertToParent, CurrentTime);
    XSync(display_, False);
}

bool TestWindow::grabKeyboard() {
    // With owner_events False, keys are reported to window_ even when the child has the focus.
    const int status = XGrabKeyboard(display_, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XSync(display_, False);
    return status == GrabSuccess;
}

bool TestWindow::openPopupMenu() {
    XSetWindowAttributes attributes{};
    // A window manager does not hold back the mapping of such a window, so it is viewable by the
    // time of the grab, which would otherwise fail with GrabNotViewable.
    attributes.override_redirect = True;
    const Window menu = XCreateWindow(display_, DefaultRootWindow(display_), 10, 10, 100, 100, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised(display_, menu);
    XSync(display_, False);
    const int status = XGrabKeyboard(display_, menu, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XSync(display_, False);
    return status == GrabSuccess;
}

// Lets go of the keyboard only: a menu from openPopupMenu stays mapped until the connection
// closes.
void TestWindow::ungrabKeyboard() {
    XUngrabKeyboard(display_, CurrentTime);
    XSync(display_, False);
}

void TestWindow::pump() {
    // The round trip brings in events the server has already sent; False keeps them in the queue
    // for the loop.
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != KeyPress && event.type != KeyRelease) continue;
        keyEvents_.push_back(event.xkey);
        KeySym keysym = NoSymbol;
        unsigned int consumed = 0;
        XkbLookupKeySym(display_, event.xkey.keycode, event.xkey.state, &consumed, &keysym);
        const char* name = XKeysymToString(keysym);
        TESSORA_GCC12_FALSE_RESTRICT_BEGIN
        keyLog_.push_back((event.type == KeyPress ? "+" : "-") + std::string(name != nullptr ? name : "?"));
        TESSORA_GCC12_FALSE_RESTRICT_END
        if (event.type == KeyPress) keyPressed(event.xkey);
    }
}

// The group and level come from the event's state, as applications read them.
void TestWindow::keyPressed(XKeyEvent& event) {
    KeySym keysym = NoSymbol;
    unsigned int consumed = 0;
    XkbLookupKeySym(display_, event.keycode, event.state, &consumed, &keysym);
    // Erases a whole UTF-8 character: the loop drops continuation bytes (10xxxxxx), the line after
    // it the lead byte. For "п", D0 BF, BF goes first and then D0.
    if (keysym == XK_BackSpace) {
        while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
        if (!text_.empty()) text_.pop_back();
        return;
    }
    char utf8[16] = {};
    // The count includes the closing null, so 1 or less means the key, such as Shift, has no text.
    if (xkb_keysym_to_utf8(static_cast<xkb_keysym_t>(keysym), utf8, sizeof utf8) <= 1) return;
    // Drops control characters such as Tab (0x09) and Escape (0x1B), but keeps line breaks.
    if (static_cast<unsigned char>(utf8[0]) < 0x20 && utf8[0] != '\n' && utf8[0] != '\r') return;
    // Alt with a key is a shortcut (a menu's mnemonic), as in the toolkits.
    if ((event.state & Mod1Mask) != 0) return;
    if ((event.state & ControlMask) != 0) text_ += '^';
    text_ += utf8;
}

}  // namespace tessora::test
