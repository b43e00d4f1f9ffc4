#pragma once

#include "support/MainQueue.h"
#include "support/Observable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tessora {

class Clock;
class SecureInputService;
class Workspace;

// Watches secure keyboard input, during which no tap sees keystrokes and the program must
// not edit: publishes whether it is engaged, logs who engaged it and for how long, and
// answers a cheap cached query for the decisions made on every finished word.
class SecureInputMonitor {
public:
    static constexpr double pollInterval = 3.0;
    // One finished word asks up to three times; they share one system query.
    static constexpr double cacheLifetime = 0.15;

    // The collaborators must outlive the monitor.
    SecureInputMonitor(const SecureInputService& secureInput, const Workspace& workspace, const Clock& clock,
                       MainQueue& queue)
        : secureInput_(secureInput), workspace_(workspace), clock_(clock), queue_(queue) {}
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

    // Engaged, by an answer at most cacheLifetime old. Independent of the poll.
    bool isEngagedCached();

private:
    void poll();
    void logEngaged();
    void logReleased();
    std::optional<std::string> describeHolder() const;

    const SecureInputService& secureInput_;
    const Workspace& workspace_;
    const Clock& clock_;
    MainQueue& queue_;
    Observable<bool> isActive_{false};
    ScheduledTask timer_;
    bool cachedState_ = false;
    std::optional<double> cachedAt_;  // none: the next cached query asks the system
    std::optional<double> engagedAt_;
};

}  // namespace tessora
