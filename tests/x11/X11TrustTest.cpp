/*
 * Exercises the trust check against real keyboard grabs: one test leaves the keyboards free, the
 * other has a second holder take them first.
 */
#include "tests/x11/X11Fixture.h"
#include "platform/x11/X11Trust.h"

#include "support/CaptureLogSink.h"
#include "tests/x11/KeyboardHolder.h"

namespace tessora::test {
namespace {

class X11TrustTest : public X11Fixture {
protected:
    // The grabs need the display, so the base set-up runs first.
    void SetUp() override {
        X11Fixture::SetUp();
        grabs = std::make_unique<X11KeyboardGrabs>(*display);
    }

    ScopedLogCapture log;
    std::unique_ptr<X11KeyboardGrabs> grabs;
};

TEST_F(X11TrustTest, TrustedWhileTheKeyboardsCanBeGrabbedWhichTheCheckLetsGoAgain) {
    X11Trust trust(*grabs);
    EXPECT_TRUE(trust.isTrusted());
    EXPECT_FALSE(grabs->isHolding()) << "the check gives the keyboards back";
    std::string reason;
    ASSERT_TRUE(grabs->grab(reason));
    EXPECT_TRUE(trust.isTrusted()) << "holding them is trust enough";
}

TEST_F(X11TrustTest, AnotherHolderMeansNoTrustWithTheReasonLoggedOnceAndAgainOnRequest) {
    // The holder must exist before the first check and stay in scope to the end, so that each
    // attempt fails.
    const KeyboardHolder holder(server->display());
    ASSERT_TRUE(holder.grabbed());
    X11Trust trust(*grabs);
    EXPECT_FALSE(trust.isTrusted());
    EXPECT_FALSE(trust.isTrusted());
    // Two failed checks share one log line; the explicit request adds the second.
    EXPECT_EQ(log.sink().count("x11: the keyboard cannot be watched"), 1u);
    EXPECT_FALSE(trust.requestTrust());
    EXPECT_EQ(log.sink().count("x11: the keyboard cannot be watched"), 2u);
}

}  // namespace
}  // namespace tessora::test
