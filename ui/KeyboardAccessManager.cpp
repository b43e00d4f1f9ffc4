/*
 * Turns a polled yes-or-no answer into starts and stops of the core. The constructor, the timer
 * and settle() all go through checkPermission(), which compares the new answer with the last
 * published one and acts only on a change.
 */
#include "ui/KeyboardAccessManager.h"

#include "core/TessoraCore.h"
#include "platform/KeyboardAccessService.h"
#include "support/Logger.h"

namespace tessora {

KeyboardAccessManager::KeyboardAccessManager(Collaborators collaborators) : c_(collaborators) {
    checkPermission();
    startMonitoring();
}

bool KeyboardAccessManager::checkPermission() {
    // Read before publish() replaces it: false to true starts the core, true to false stops it,
    // and an unchanged answer does neither. The initial false makes a granted first check count as
    // a start.
    const bool previous = granted_.value();
    const bool granted = c_.access.hasAccess();
    ++checkCount_;
    granted_.publish(granted);
    if (granted && !previous) {
        logger().info("keyboard access granted — starting the event monitor");
        c_.core.start();
    } else if (!granted && previous) {
        logger().error("keyboard access lost — stopping the event monitor");
        c_.core.stop();
    }
    return granted;
}

void KeyboardAccessManager::startMonitoring() {
    if (timer_) return;
    // Each check runs on a turn of its own, not inside the timer's.
    timer_ = c_.queue.runEvery(pollInterval, [this] { check_ = c_.queue.runAfter(0, [this] { checkPermission(); }); });
    logger().info("watching keyboard access (every 3 seconds)");
}

void KeyboardAccessManager::settle(int attempts, std::function<void()> openSettings) {
    if (checkPermission()) return;
    // With attempts 3 the checks fall at about 0, 0.6 and 1.2 seconds, and the request follows the
    // third at once; 1 or less means a single check.
    if (--attempts > 0) {
        settling_ = c_.queue.runAfter(settleInterval, [this, attempts, openSettings = std::move(openSettings)]() mutable {
            settle(attempts, std::move(openSettings));
        });
        return;
    }
    logger().info("keyboard access still missing after settling — asking the user");
    requestAccess(c_.access);
    if (openSettings) openSettings();
}

bool KeyboardAccessManager::requestAccess(KeyboardAccessService& access) {
    const bool granted = access.requestAccess();
    logger().info("asked for keyboard access (available now: {})", granted);
    return granted;
}

}  // namespace tessora
