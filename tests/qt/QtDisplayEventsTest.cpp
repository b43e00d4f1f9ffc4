#include "platform/qt/QtDisplayEvents.h"

#include "platform/qt/QtMainQueue.h"
#include "tests/qt/QtSession.h"
#include "tests/qtloop/QtEventLoop.h"

// After GoogleTest and Qt: Xlib's macros (None, Bool) break their declarations.
#include "platform/x11/X11Display.h"

#include <X11/Xatom.h>

namespace tessora::test {
namespace {

// The backend's connection watched by Qt's loop; another client changes a property of the
// root window, and the backend's handler counts the notices.
class QtDisplayEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        display = X11Display::open(QtSession::display(), reason);
        ASSERT_TRUE(display) << reason;
        display->addEventMask(display->root(), PropertyChangeMask);
        display->addEventHandler([this](XEvent& event) {
            if (event.type == PropertyNotify && event.xproperty.atom == display->atom("TESSORA_TEST")) ++notices;
        });
        other = XOpenDisplay(QtSession::display().c_str());
        events = std::make_unique<QtDisplayEvents>(*display);
    }
    void TearDown() override {
        events.reset();
        if (other != nullptr) XCloseDisplay(other);
    }
    void changeProperty() {
        const Atom property = XInternAtom(other, "TESSORA_TEST", False);
        const long value = ++changes;
        XChangeProperty(other, DefaultRootWindow(other), property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
        XSync(other, False);
    }

    std::unique_ptr<X11Display> display;
    Display* other = nullptr;
    std::unique_ptr<QtDisplayEvents> events;
    int changes = 0;
    int notices = 0;
};

TEST_F(QtDisplayEventsTest, EventsReachTheHandlersFromTheLoopEvenWhenXlibHasReadThemAlready) {
    changeProperty();
    ASSERT_TRUE(QtEventLoop::runUntil([&] { return notices == 1; }));

    changeProperty();
    XSync(display->xlib(), False);  // the notice now waits in Xlib's queue; the socket is quiet
    ASSERT_EQ(XPending(display->xlib()), 1);
    EXPECT_TRUE(QtEventLoop::runUntil([&] { return notices == 2; }));
}

TEST_F(QtDisplayEventsTest, EventsWaitWhileTheMainThreadSleeps) {
    QtMainQueue queue;
    queue.post([&] {
        changeProperty();
        queue.sleep(0.05);
        EXPECT_EQ(notices, 0) << "a key typed now would overtake the program's own";
    });
    EXPECT_TRUE(QtEventLoop::runUntil([&] { return notices == 1; }));
}

}  // namespace
}  // namespace tessora::test
