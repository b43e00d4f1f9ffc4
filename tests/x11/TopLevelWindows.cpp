#include "tests/x11/TopLevelWindows.h"

#include "platform/x11/X11ErrorTrap.h"

#include <X11/Xutil.h>

#include <functional>

namespace tessora::test {

namespace {

std::string classOf(Display* display, Window window) {
    XClassHint hint{nullptr, nullptr};
    if (XGetClassHint(display, window, &hint) == 0) return {};
    std::string name = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

std::string titleOf(Display* display, Window window) {
    XTextProperty title;
    if (XGetWMName(display, window, &title) == 0) return {};
    char** list = nullptr;
    int pieces = 0;
    std::string text;
    if (Xutf8TextPropertyToTextList(display, &title, &list, &pieces) == Success && pieces > 0) text = list[0];
    if (list != nullptr) XFreeStringList(list);
    XFree(title.value);
    return text;
}

// The last one stacked, when several match: the one a new window of the program would be.
// A window may close between the listing and the look at it (a browser opens and closes
// several as it starts): that is no error here.
Window viewableTopLevel(Display* display, const std::function<bool(Window)>& matches) {
    X11ErrorTrap::installDefaultHandler();
    const X11ErrorTrap trap(display);
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    Window found = None;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (matches(children[i]) && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            found = children[i];
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

Window viewableWindowOfClass(Display* display, const std::string& windowClass) {
    return viewableTopLevel(display, [&](Window window) { return classOf(display, window) == windowClass; });
}

Window viewableWindowNamed(Display* display, const std::string& title) {
    return viewableTopLevel(display, [&](Window window) { return titleOf(display, window) == title; });
}

}  // namespace tessora::test
