/*
 * Checks how X11Display reports a failed open and how it calls its event handlers, using real
 * property changes on the root window.
 */
#include "tests/x11/X11Fixture.h"
#include "platform/x11/X11Display.h"

#include <X11/Xatom.h>

namespace tessora::test {
namespace {

TEST(X11DisplayOpenTest, AServerThatIsNotThereIsReportedByName) {
    std::string reason;
    EXPECT_FALSE(X11Display::open(":987", reason));
    EXPECT_EQ(reason, "cannot open display ':987'");
}

class X11DisplayTest : public X11Fixture {};

TEST_F(X11DisplayTest, HandlersSeeEventsAndMayRemoveThemselvesWhileHandling) {
    int seen = 0;
    int removing = 0;
    X11Display::HandlerId self = 0;
    display->addEventHandler([&](XEvent& event) { seen += event.type == PropertyNotify; });
    self = display->addEventHandler([&](XEvent& event) {
        if (event.type != PropertyNotify) return;
        ++removing;
        display->removeEventHandler(self);
    });
    // Without this mask the server would send the connection no PropertyNotify for the root
    // window.
    display->addEventMask(display->root(), PropertyChangeMask);
    const Atom property = display->atom("TESSORA_TEST");
    for (int i = 0; i < 2; ++i) {
        const unsigned char value = 1;
        XChangeProperty(display->xlib(), display->root(), property, XA_CARDINAL, 8, PropModeReplace, &value, 1);
    }
    // Two changes reach the first handler, so seen is 2; the second handler removes itself during
    // the first change, so removing stays at 1.
    EXPECT_TRUE(pumpUntil([&] { return seen == 2; }));
    EXPECT_EQ(removing, 1);
}

}  // namespace
}  // namespace tessora::test
