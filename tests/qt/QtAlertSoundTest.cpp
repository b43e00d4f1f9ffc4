/*
 * Rings the bell through QtAlertSound and waits up to five seconds for a separate X client to be
 * notified of it. The listener's event selection has to reach the server before the beep, which
 * the XSync ensures; otherwise the notice would be missed.
 */
#include "platform/qt/QtAlertSound.h"

#include "tests/qt/QtSession.h"

#include <X11/XKBlib.h>
#include <poll.h>

#include <chrono>

namespace tessora::test {
namespace {

// Another client listens for the server's bell, as a desktop's sound theme does.
TEST(QtAlertSoundTest, TheBeepRingsTheServersBell) {
    Display* listener = XOpenDisplay(QtSession::display().c_str());
    ASSERT_NE(listener, nullptr);
    int xkbEvent = 0;
    ASSERT_TRUE(XkbQueryExtension(listener, nullptr, &xkbEvent, nullptr, nullptr, nullptr));
    XkbSelectEvents(listener, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(listener, False);

    QtAlertSound().beep();

    bool rang = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!rang && std::chrono::steady_clock::now() < deadline) {
        while (!rang && XPending(listener) > 0) {
            XEvent event;
            XNextEvent(listener, &event);
            // XKB events share one event code, given by the extension query, so xkb_type has to be
            // compared too.
            rang = event.type == xkbEvent && reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbBellNotify;
        }
        pollfd ready{ConnectionNumber(listener), POLLIN, 0};
        poll(&ready, 1, 10);
    }
    XCloseDisplay(listener);
    EXPECT_TRUE(rang);
}

}  // namespace
}  // namespace tessora::test
