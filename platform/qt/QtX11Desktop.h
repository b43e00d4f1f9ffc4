#pragma once

// Qt's headers go before Xlib's, whose macros (Bool, Status) break them.
#include "platform/qt/QtAlertSound.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/DesktopPorts.h"
#include "platform/x11/X11Desktop.h"

namespace tessora {

// An X session run by Qt: the X11 desktop with Qt's event loop as its queue and clock, and
// Qt's clipboard and bell, which the X11 backend leaves to the program that runs it.
class QtX11Desktop {
public:
    // On the main thread, once the Qt application exists. The display must outlive this.
    explicit QtX11Desktop(X11Display& display);
    QtX11Desktop(const QtX11Desktop&) = delete;
    QtX11Desktop& operator=(const QtX11Desktop&) = delete;

    QtMainQueue& queue() { return queue_; }
    X11Desktop& x11() { return desktop_; }
    AlertSound& alertSound() { return alertSound_; }
    // Every port, as the core takes them.
    DesktopPorts ports();

private:
    QtMainQueue queue_;
    QtClipboard clipboard_;
    QtAlertSound alertSound_;
    X11Desktop desktop_;
};

}  // namespace tessora
