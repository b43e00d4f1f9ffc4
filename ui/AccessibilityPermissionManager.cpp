#include "ui/AccessibilityPermissionManager.h"

#include "core/TessoraCore.h"
#include "platform/TrustService.h"
#include "support/Logger.h"

namespace tessora {

AccessibilityPermissionManager::AccessibilityPermissionManager(Collaborators collaborators) : c_(collaborators) {
    checkPermission();
    startMonitoring();
}

bool AccessibilityPermissionManager::checkPermission() {
    const bool previous = granted_.value();
    const bool trusted = c_.trust.isTrusted();
    ++checkCount_;
    granted_.publish(trusted);
    if (trusted && !previous) {
        logger().info("keyboard access granted — starting the event monitor");
        c_.core.start();
    } else if (!trusted && previous) {
        logger().error("keyboard access lost — stopping the event monitor");
        c_.core.stop();
    }
    return trusted;
}

void AccessibilityPermissionManager::startMonitoring() {
    if (timer_) return;
    // Each check runs on a turn of its own, not inside the timer's.
    timer_ = c_.queue.runEvery(pollInterval, [this] { check_ = c_.queue.runAfter(0, [this] { checkPermission(); }); });
    logger().info("watching keyboard access (every 3 seconds)");
}

void AccessibilityPermissionManager::settle(int attempts, std::function<void()> openSettings) {
    if (checkPermission()) return;
    if (--attempts > 0) {
        settling_ = c_.queue.runAfter(settleInterval, [this, attempts, openSettings = std::move(openSettings)]() mutable {
            settle(attempts, std::move(openSettings));
        });
        return;
    }
    logger().info("keyboard access still missing after settling — asking the user");
    requestAccess(c_.trust);
    if (openSettings) openSettings();
}

bool AccessibilityPermissionManager::requestAccess(TrustService& trust) {
    const bool trusted = trust.requestTrust();
    logger().info("asked for keyboard access (available now: {})", trusted);
    return trusted;
}

}  // namespace tessora
