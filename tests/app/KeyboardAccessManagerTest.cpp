/*
 * Checks that the event monitor runs while the program has keyboard access and stops when it loses
 * it. A simulated access switch is flipped by the test, and the manager notices at its next poll,
 * not at once. The results show in the core's watching state, the published value and the log. The
 * settling tests cover the startup period, where a user is asked for access only after repeated
 * failed checks.
 */
#include "ui/KeyboardAccessManager.h"

#include "platform/sim/SimKeyboardAccess.h"
#include "support/CaptureLogSink.h"
#include "testing/SimulatedTessora.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

// The whole program on the simulated desktop, its monitor left to the manager.
class KeyboardAccessManagerTest : public ::testing::Test {
protected:
    // The core must be idle before manage is called, or the first test could not tell who started
    // the monitor.
    KeyboardAccessManagerTest() { app.core.stop(); }

    std::unique_ptr<KeyboardAccessManager> manage() {
        // Held by pointer so that a test can destroy the manager while the program and its clock
        // live on.
        return std::make_unique<KeyboardAccessManager>(
            KeyboardAccessManager::Collaborators{access, app.core, app.desktop.time()});
    }
    bool monitorRuns() { return app.core.isWatching(); }
    void wait(double seconds) { app.desktop.time().advance(seconds); }

    ScopedLogCapture log;
    SimulatedTessora app;
    SimKeyboardAccess access;
};

TEST_F(KeyboardAccessManagerTest, AGrantedPermissionStartsTheMonitorAtTheFirstCheck) {
    const auto manager = manage();
    // No wait comes first: the constructor itself makes the first check.
    EXPECT_TRUE(monitorRuns());
    EXPECT_TRUE(manager->isKeyboardAccessGranted().value());
    EXPECT_TRUE(log.sink().contains("keyboard access granted — starting the event monitor"));
    EXPECT_TRUE(log.sink().contains("watching keyboard access (every 3 seconds)"));
}

TEST_F(KeyboardAccessManagerTest, RevokedAndGrantedAgainWithinOnePoll) {
    const auto manager = manage();
    int published = 0;
    manager->isKeyboardAccessGranted().addObserver([&](const bool&) { ++published; });

    access.setAccess(false);
    // One full poll interval, enough for the manager to see the change once.
    wait(3.0);
    EXPECT_FALSE(monitorRuns());
    EXPECT_TRUE(log.sink().contains("keyboard access lost — stopping the event monitor"));
    wait(3.0);
    EXPECT_EQ(published, 2) << "every check is published, changed or not";

    access.setAccess(true);
    wait(3.0);
    EXPECT_TRUE(monitorRuns());
    // Access was found again after a loss, so the message appears a second time; the first came
    // from the constructor.
    EXPECT_EQ(log.sink().count("keyboard access granted"), 2u);
}

TEST_F(KeyboardAccessManagerTest, SettlingAsksTheUserAfterSixFailedChecksOverThreeSeconds) {
    access.setAccess(false);
    const auto manager = manage();
    int opened = 0;
    manager->settle(6, [&] { ++opened; });
    wait(2.9);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(access.requests(), 0);
    // Completes the three seconds, and with them the sixth failed check: the callback runs once
    // and one request is made.
    wait(0.1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(access.requests(), 1);
    EXPECT_TRUE(log.sink().contains("keyboard access still missing after settling — asking the user"));
    // The request does not grant anything by itself here, so access is still reported as false.
    EXPECT_TRUE(log.sink().contains("asked for keyboard access (available now: false)"));
}

TEST_F(KeyboardAccessManagerTest, SettlingWithThePermissionAsksNothing) {
    const auto manager = manage();
    int opened = 0;
    manager->settle(6, [&] { ++opened; });
    wait(5);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(access.requests(), 0);
}

TEST_F(KeyboardAccessManagerTest, NothingRunsForAManagerThatIsGone) {
    access.setAccess(false);
    auto manager = manage();
    int opened = 0;
    manager->settle(6, [&] { ++opened; });
    // The pending checks must end with the manager; otherwise the callback would count up during
    // the wait below.
    manager.reset();
    wait(10);
    EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace tessora
