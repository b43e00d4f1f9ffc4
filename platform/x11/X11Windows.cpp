/*
 * Asks the server for window facts at each call and keeps none of them. clientWindow() climbs from
 * a window to the one that carries a class, application() turns that one into a class and a pid,
 * and clientsFrontToBack() lists the windows of the screen. These three hold an error trap while
 * they run, because a window may vanish between two requests; windowClass(), pidOf() and
 * cardinals() set none of their own.
 */
#include "platform/x11/X11Windows.h"

#include "platform/x11/X11ErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

#include <algorithm>

namespace tessora {

std::optional<std::string> X11Windows::windowClass(Window window) const {
    XClassHint hint{nullptr, nullptr};
    if (XGetClassHint(display_.xlib(), window, &hint) == 0) return std::nullopt;
    std::optional<std::string> result;
    // Copied before the strings Xlib allocated are freed below; a hint without a class part leaves
    // the result empty.
    if (hint.res_class != nullptr) result = hint.res_class;
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
    return result;
}

std::optional<Window> X11Windows::clientWindow(Window window) const {
    X11ErrorTrap trap(display_.xlib());
    // A child without a class costs one turn: its parent is asked next. Reaching the root, or
    // starting at None, ends in nullopt.
    while (window != None && window != display_.root()) {
        if (windowClass(window)) return window;
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_.xlib(), window, &root, &parent, &children, &count) == 0) return std::nullopt;
        if (children != nullptr) XFree(children);
        window = parent;
    }
    return std::nullopt;
}

std::optional<RunningApplication> X11Windows::application(Window client) const {
    X11ErrorTrap trap(display_.xlib());
    const auto name = windowClass(client);
    if (!name) return std::nullopt;
    return RunningApplication{*name, pidOf(client), *name};
}

// XRes names the client that made the window whatever the window claims; _NET_WM_PID is
// the window's own word for it.
std::int64_t X11Windows::pidOf(Window window) const {
    if (display_.hasXRes()) {
        XResClientIdSpec client{window, XRES_CLIENT_ID_PID_MASK};
        long count = 0;
        XResClientIdValue* ids = nullptr;
        std::int64_t pid = 0;
        if (XResQueryClientIds(display_.xlib(), 1, &client, &count, &ids) == Success) {
            // An id that carries no pid reads as -1, so the walk goes on until a positive one
            // turns up.
            for (long i = 0; i < count && pid <= 0; ++i) pid = XResGetClientPid(&ids[i]);
            XResClientIdsDestroy(count, ids);
        }
        if (pid > 0) return pid;
    }
    const auto pids = cardinals(window, "_NET_WM_PID", XA_CARDINAL);
    return pids.empty() ? 0 : static_cast<std::int64_t>(pids.front());
}

std::vector<Window> X11Windows::clientsFrontToBack() const {
    X11ErrorTrap trap(display_.xlib());
    std::vector<Window> clients;
    const auto stacking = cardinals(display_.root(), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    if (!stacking.empty()) {
        // The property runs from bottom to top, so it is reversed: 3, 7, 5 becomes 5, 7, 3.
        clients.assign(stacking.rbegin(), stacking.rend());
        return clients;
    }
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_.xlib(), display_.root(), &root, &parent, &children, &count) == 0) return clients;
    // XQueryTree lists children bottom to top as well, so counting down puts the topmost first.
    // The test comes before the decrement, which ends the loop at zero though i is unsigned.
    for (unsigned int i = count; i-- > 0;) {
        XWindowAttributes attributes;
        // A child that closed since the listing fails here and is left out.
        if (XGetWindowAttributes(display_.xlib(), children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && windowClass(children[i])) {
            clients.push_back(children[i]);
        }
    }
    if (children != nullptr) XFree(children);
    return clients;
}

std::vector<unsigned long> X11Windows::cardinals(Window window, const char* property, Atom type) const {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The length counts 32-bit units, so at most 4096 items are read. A missing property or one of
    // another type gives an empty list.
    if (XGetWindowProperty(display_.xlib(), window, display_.atom(property), 0, 4096, False, type, &actualType,
                           &format, &count, &remaining, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands 32-bit items as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

}  // namespace tessora
