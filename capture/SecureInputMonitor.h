#pragma once

#include "support/MainQueue.h"
#include "support/Observable.h"

#include <optional>
#include <utility>

namespace tessora {

class Clock;
class SecureInputService;

// Watches secure input (a password field, a prompt that holds the keyboard), during which
// the program reads no keys and edits nothing: publishes whether it is engaged, and logs
// when and for how long.
class SecureInputMonitor {
public:
    static constexpr double pollInterval = 3.0;

    // The collaborators must outlive the monitor.
    SecureInputMonitor(const SecureInputService& secureInput, const Clock& clock, MainQueue& queue)
        : secureInput_(secureInput), clock_(clock), queue_(queue) {}
    SecureInputMonitor(const SecureInputMonitor&) = delete;
    SecureInputMonitor& operator=(const SecureInputMonitor&) = delete;

    // Polls now and then every pollInterval for as long as the monitor lives. Only the
    // first call does anything.
    void start();

    // Engaged as the last poll saw it.
    bool isActive() const { return isActive_.value(); }
    using Observer = Observable<bool>::Observer;
    using ObserverToken = Observable<bool>::Token;
    ObserverToken addActiveObserver(Observer observer) { return isActive_.addObserver(std::move(observer)); }
    void removeActiveObserver(ObserverToken token) { isActive_.removeObserver(token); }


private:
    void poll();
    void logEngaged();
    void logReleased();

    const SecureInputService& secureInput_;
    const Clock& clock_;
    MainQueue& queue_;
    Observable<bool> isActive_{false};
    ScheduledTask timer_;
    std::optional<double> engagedAt_;
};

}  // namespace tessora
