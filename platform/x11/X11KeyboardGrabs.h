#pragma once

#include "platform/x11/X11Display.h"

#include <set>
#include <string>

namespace tessora {

// Holds every keyboard a person types on: each slave keyboard that is not an XTest device,
// and those that appear later. A grabbed slave floats: its keys reach this client only,
// never the focused window, until they are typed again through XTest. Letting go, or this
// process ending in any way, gives the keyboards back to the server.
//
// The grabs are synchronous: the server hands over one key at a time and keeps the next
// ones frozen in its own queue until asked for more, so that a key typed while the program
// does not answer waits at the server, where the guardian finds it when it closes the
// program's connection, instead of dying with the connection.
class X11KeyboardGrabs {
public:
    explicit X11KeyboardGrabs(X11Display& display);
    ~X11KeyboardGrabs();
    X11KeyboardGrabs(const X11KeyboardGrabs&) = delete;
    X11KeyboardGrabs& operator=(const X11KeyboardGrabs&) = delete;

    // False, with the reason, when no keyboard could be grabbed.
    bool grab(std::string& reason);
    void release();
    bool isHolding() const { return holding_; }
    bool holds(int deviceId) const { return grabbed_.count(deviceId) != 0; }
    // The program is done with the key the keyboard last handed over: the next may come.
    void allowNext(int deviceId);

private:
    void handle(XEvent& event);
    // True when the device is now grabbed, or is no keyboard of a person's.
    bool grabDevice(int deviceId, const char* name, int use);

    X11Display& display_;
    X11Display::HandlerId handler_;
    bool holding_ = false;
    std::set<int> grabbed_;
};

}  // namespace tessora
