#include "tests/x11/X11Fixture.h"
#include "platform/x11/X11KeyboardAccess.h"

#include "support/CaptureLogSink.h"
#include "tests/x11/KeyboardHolder.h"

namespace tessora::test {
namespace {

class X11KeyboardAccessTest : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        grabs = std::make_unique<X11KeyboardGrabs>(*display);
    }

    ScopedLogCapture log;
    std::unique_ptr<X11KeyboardGrabs> grabs;
};

TEST_F(X11KeyboardAccessTest, GrantedWhileTheKeyboardsCanBeGrabbedWhichTheCheckLetsGoAgain) {
    X11KeyboardAccess access(*grabs);
    EXPECT_TRUE(access.hasAccess());
    EXPECT_FALSE(grabs->isHolding()) << "the check gives the keyboards back";
    std::string reason;
    ASSERT_TRUE(grabs->grab(reason));
    EXPECT_TRUE(access.hasAccess()) << "holding them is access enough";
}

TEST_F(X11KeyboardAccessTest, AnotherHolderMeansNoAccessWithTheReasonLoggedOnceAndAgainOnRequest) {
    const KeyboardHolder holder(server->display());
    ASSERT_TRUE(holder.grabbed());
    X11KeyboardAccess access(*grabs);
    EXPECT_FALSE(access.hasAccess());
    EXPECT_FALSE(access.hasAccess());
    EXPECT_EQ(log.sink().count("x11: the keyboard cannot be watched"), 1u);
    EXPECT_FALSE(access.requestAccess());
    EXPECT_EQ(log.sink().count("x11: the keyboard cannot be watched"), 2u);
}

}  // namespace
}  // namespace tessora::test
