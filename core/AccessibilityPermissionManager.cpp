/*
 * Follows whether accessibility access is granted and starts or stops the event monitor when the
 * answer changes. Construction checks once and then sets a repeating timer, whose ticks post
 * further checks to the main queue. Settling adds a short series of checks before the user is
 * asked for access.
 */
#include "core/AccessibilityPermissionManager.h"

#include "pipeline/EventMonitor.h"
#include "platform/TrustService.h"
#include "support/Logger.h"

namespace tessora {

AccessibilityPermissionManager::AccessibilityPermissionManager(Collaborators collaborators) : c_(collaborators) {
    checkPermission();
    startMonitoring();
}

AccessibilityPermissionManager::~AccessibilityPermissionManager() {
    if (timer_) c_.queue.cancelTimer(*timer_);
}

// The task keeps only a weak pointer to self_, so one that runs after the manager is gone does
// nothing. The lock keeps the pointer alive, not the manager, so tasks must run on the thread that
// destroys it.
MainQueue::Task AccessibilityPermissionManager::whileAlive(std::function<void(AccessibilityPermissionManager&)> work) {
    return [self = std::weak_ptr<AccessibilityPermissionManager*>(self_), work = std::move(work)] {
        if (const auto alive = self.lock()) work(**alive);
    };
}

bool AccessibilityPermissionManager::checkPermission() {
    // Read before the new value is published, because the monitor is started or stopped only on a
    // change and not on each poll.
    const bool previous = granted_.value();
    const bool trusted = c_.trust.isTrusted();
    ++checkCount_;
    granted_.publish(trusted);
    if (trusted && !previous) {
        logger().info("Accessibility permission granted - starting EventMonitor");
        c_.monitor.start();
    } else if (!trusted && previous) {
        logger().error("Accessibility permission REVOKED - stopping EventMonitor immediately");
        c_.monitor.stop();
    }
    return trusted;
}

void AccessibilityPermissionManager::startMonitoring() {
    if (timer_) return;
    MainQueue& queue = c_.queue;
    auto check = whileAlive([](AccessibilityPermissionManager& manager) { manager.checkPermission(); });
    // The tick captures the queue and the guarded task, never the manager itself.
    timer_ = queue.scheduleRepeating(pollInterval, [&queue, check = std::move(check)] { queue.post(check); });
    logger().info("Started continuous accessibility permission monitoring (every 3 seconds)");
}

void AccessibilityPermissionManager::settle(int attempts, std::function<void()> openSettings) {
    if (checkPermission()) return;
    // The check just made counts as an attempt: settle(3, ...) checks at most three times with two
    // waits between, then asks.
    if (--attempts > 0) {
        c_.queue.postAfter(settleInterval,
                           whileAlive([attempts, openSettings = std::move(openSettings)](
                                          AccessibilityPermissionManager& manager) mutable {
                               manager.settle(attempts, std::move(openSettings));
                           }));
        return;
    }
    logger().info("Accessibility still missing after settling — asking the user");
    requestAccess(c_.trust);
    if (openSettings) openSettings();
}

bool AccessibilityPermissionManager::requestAccess(TrustService& trust) {
    const bool trusted = trust.requestTrust();
    logger().info("Requested accessibility access (currently trusted={})", trusted);
    return trusted;
}

}  // namespace tessora
