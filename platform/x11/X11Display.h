#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// One connection to the X server with the extensions the backend needs: XInput 2.2 to grab
// keyboards, XTest to type, XKB for the layouts, and XRes, when the server has it, to name
// the process behind a window. Everything runs on the thread that opened it.
//
// Events are read here and handed to every handler in arrival order; an XInput 2 event
// arrives with its data already fetched.
class X11Display {
public:
    using EventHandler = std::function<void(XEvent& event)>;
    using HandlerId = std::uint64_t;

    // None, with the reason, when the display cannot be opened or lacks an extension. An
    // empty name means $DISPLAY.
    static std::unique_ptr<X11Display> open(const std::string& name, std::string& reason);
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    Display* xlib() const { return display_; }
    Window root() const;
    int xiOpcode() const { return xiOpcode_; }
    int xkbEventType() const { return xkbEventType_; }
    bool hasXRes() const { return hasXRes_; }
    // Readable when events may be waiting, for the event loop to watch.
    int fileDescriptor() const;

    Atom atom(std::string_view name);
    // Adds to the events this connection selects on a window; XSelectInput alone would
    // replace what other parts of the backend asked for.
    void addEventMask(Window window, long mask);
    void forgetWindow(Window window);

    HandlerId addEventHandler(EventHandler handler);
    void removeEventHandler(HandlerId id);
    // Reads every event the server has sent and hands each to the handlers.
    void dispatchPendingEvents();
    // Sends buffered requests without waiting for the server.
    void flush();

private:
    explicit X11Display(Display* display) : display_(display) {}
    bool checkExtensions(std::string& reason);
    void dispatch(XEvent& event);

    Display* display_;
    int xiOpcode_ = 0;
    int xkbEventType_ = 0;
    bool hasXRes_ = false;
    std::map<std::string, Atom, std::less<>> atoms_;
    std::map<Window, long> eventMasks_;
    struct Handler {
        HandlerId id;
        std::shared_ptr<EventHandler> handle;  // null once removed; shared so that it outlives a call that removes it
    };
    HandlerId nextHandler_ = 1;
    std::vector<Handler> handlers_;
    int dispatchDepth_ = 0;  // a handler may wait for events itself
};

}  // namespace tessora
