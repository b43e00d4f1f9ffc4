#pragma once

#include <QSocketNotifier>

namespace tessora {

class X11Display;

// Hands the backend's X connection's events to its handlers from Qt's event loop: when the
// connection turns readable, and before the loop goes to sleep, since Xlib may already hold
// events it read while waiting for an answer, with nothing left on the socket to wake the
// loop for them.
class QtDisplayEvents {
public:
    explicit QtDisplayEvents(X11Display& display);
    QtDisplayEvents(const QtDisplayEvents&) = delete;
    QtDisplayEvents& operator=(const QtDisplayEvents&) = delete;

private:
    void dispatch();

    X11Display& display_;
    QSocketNotifier notifier_;  // also the context of the connections: they end with it
};

}  // namespace tessora
