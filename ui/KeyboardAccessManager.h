#pragma once

#include "support/MainQueue.h"
#include "support/Observable.h"

#include <functional>

namespace tessora {

class TessoraCore;
class KeyboardAccessService;

// Follows whether the system lets the program watch the keyboard: checks every three
// seconds, publishes each answer, starts the core's watch of the keys when the permission appears and
// stops it when it goes. At launch it checks a few times more before it asks the user.
// Main thread only.
class KeyboardAccessManager {
public:
    static constexpr double pollInterval = 3.0;
    static constexpr double settleInterval = 0.6;

    struct Collaborators {
        KeyboardAccessService& access;
        TessoraCore& core;
        MainQueue& queue;
    };

    // Checks once and starts the poll.
    explicit KeyboardAccessManager(Collaborators collaborators);
    KeyboardAccessManager(const KeyboardAccessManager&) = delete;
    KeyboardAccessManager& operator=(const KeyboardAccessManager&) = delete;

    bool checkPermission();
    void startMonitoring();
    // Checks up to attempts times, settleInterval apart; when the permission never shows,
    // asks for it and calls openSettings.
    void settle(int attempts, std::function<void()> openSettings);
    // Asks the system for the permission; the answer is picked up by the next check.
    static bool requestAccess(KeyboardAccessService& access);

    Observable<bool>& isKeyboardAccessGranted() { return granted_; }
    int checkCount() const { return checkCount_; }

private:
    Collaborators c_;
    Observable<bool> granted_{false};
    ScheduledTask timer_;
    ScheduledTask check_;
    ScheduledTask settling_;
    int checkCount_ = 0;
};

}  // namespace tessora
