/*
 * Checks that the event monitor follows the accessibility permission. The manager checks once when
 * built and then every 3 seconds of simulated time, starting or stopping the program's core to
 * match and publishing what it found. settle adds a quicker series of checks at startup and asks
 * the user if the permission is still missing at its end. Time moves only through wait, so the
 * tests can look just before and just after a deadline.
 */
#include "ui/AccessibilityPermissionManager.h"

#include "platform/sim/SimTrust.h"
#include "support/CaptureLogSink.h"
#include "testing/SimulatedTessora.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

// The whole program on the simulated desktop, its monitor left to the manager.
class AccessibilityPermissionManagerTest : public ::testing::Test {
protected:
    // Stopped before a manager exists, so a running monitor later on is the manager's doing.
    AccessibilityPermissionManagerTest() { app.core.stop(); }

    std::unique_ptr<AccessibilityPermissionManager> manage() {
        return std::make_unique<AccessibilityPermissionManager>(
            AccessibilityPermissionManager::Collaborators{trust, app.core, app.desktop.time()});
    }
    bool monitorRuns() { return app.core.isWatching(); }
    void wait(double seconds) { app.desktop.time().advance(seconds); }

    ScopedLogCapture log;
    SimulatedTessora app;
    SimTrust trust;
};

TEST_F(AccessibilityPermissionManagerTest, AGrantedPermissionStartsTheMonitorAtTheFirstCheck) {
    const auto manager = manage();
    EXPECT_TRUE(monitorRuns());
    EXPECT_TRUE(manager->isAccessibilityGranted().value());
    EXPECT_TRUE(log.sink().contains("keyboard access granted — starting the event monitor"));
    EXPECT_TRUE(log.sink().contains("watching keyboard access (every 3 seconds)"));
}

TEST_F(AccessibilityPermissionManagerTest, RevokedAndGrantedAgainWithinOnePoll) {
    const auto manager = manage();
    int published = 0;
    // Added after the check made on construction, so it counts just the polls at 3 and 6 seconds:
    // 2, though the second found nothing new.
    manager->isAccessibilityGranted().addObserver([&](const bool&) { ++published; });

    trust.setTrusted(false);
    wait(3.0);
    EXPECT_FALSE(monitorRuns());
    EXPECT_TRUE(log.sink().contains("keyboard access lost — stopping the event monitor"));
    wait(3.0);
    EXPECT_EQ(published, 2) << "every check is published, changed or not";

    trust.setTrusted(true);
    wait(3.0);
    EXPECT_TRUE(monitorRuns());
    // One message from construction and one from the permission's return.
    EXPECT_EQ(log.sink().count("keyboard access granted"), 2u);
}

TEST_F(AccessibilityPermissionManagerTest, SettlingAsksTheUserAfterSixFailedChecksOverThreeSeconds) {
    trust.setTrusted(false);
    const auto manager = manage();
    int opened = 0;
    manager->settle(6, [&] { ++opened; });
    // Six checks fill three seconds, half a second apiece, so at 2.9 the user must not have been
    // disturbed yet.
    wait(2.9);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(trust.requests(), 0);
    wait(0.1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(trust.requests(), 1);
    EXPECT_TRUE(log.sink().contains("keyboard access still missing after settling — asking the user"));
    EXPECT_TRUE(log.sink().contains("asked for keyboard access (available now: false)"));
}

TEST_F(AccessibilityPermissionManagerTest, SettlingWithThePermissionAsksNothing) {
    const auto manager = manage();
    int opened = 0;
    manager->settle(6, [&] { ++opened; });
    // Well past the three seconds after which a missing permission would have led to a request.
    wait(5);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(trust.requests(), 0);
}

TEST_F(AccessibilityPermissionManagerTest, NothingRunsForAManagerThatIsGone) {
    trust.setTrusted(false);
    auto manager = manage();
    int opened = 0;
    manager->settle(6, [&] { ++opened; });
    // Destroyed while its settling checks are still pending. Ten seconds would bring both these
    // and the regular poll due, and a callback left behind would run on a dead object.
    manager.reset();
    wait(10);
    EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace tessora
