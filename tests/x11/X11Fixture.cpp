/*
 * Runs one Xvfb server for a whole suite and gives each test a fresh keymap and connection.
 * pumpUntil is the event loop that tests wait in.
 */
#include "tests/x11/X11Fixture.h"

#include <poll.h>

#include <chrono>

namespace tessora::test {

std::unique_ptr<XvfbServer> X11Fixture::server;

void X11Fixture::SetUpTestSuite() {
    std::string reason;
    server = XvfbServer::start(reason);
    if (!server) FAIL() << reason;
}

void X11Fixture::TearDownTestSuite() { server.reset(); }

void X11Fixture::SetUp() {
    ASSERT_TRUE(server);
    // The server outlives each test, so a keymap or group left by the one before is replaced here.
    ASSERT_TRUE(server->setKeymap("us,ru", "grp:alt_shift_toggle"));
    std::string reason;
    display = X11Display::open(server->display(), reason);
    ASSERT_TRUE(display) << reason;
}

bool X11Fixture::pumpUntil(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        display->flush();
        display->dispatchPendingEvents();
        afterEvents();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Wakes after at most 10 ms even if this connection is quiet, since the condition may
        // depend on another client's events.
        pollfd ready{display->fileDescriptor(), POLLIN, 0};
        poll(&ready, 1, 10);
    }
}

}  // namespace tessora::test
