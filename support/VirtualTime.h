#pragma once

#include "support/Clock.h"
#include "support/MainQueue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace tessora {

// A clock and main queue on virtual time that tests and the simulator drive explicitly.
// Nothing here waits: sleep moves the clock on, advance runs what falls due.
// Tasks due at the same moment run in the order they were queued.
class VirtualTime : public Clock, public MainQueue {
public:
    explicit VirtualTime(double start = 1000.0);

    double now() const override { return now_; }
    // Moves the clock on without running anything, as a blocked main thread would.
    void sleep(double seconds) override;

    void post(Task task) override;
    void postAfter(double delaySeconds, Task task) override;
    TimerId scheduleRepeating(double intervalSeconds, Task task) override;
    void cancelTimer(TimerId id) override;

    // Runs every task due now, including ones they queue for now. Returns how many ran.
    std::size_t runReady();
    // Moves the clock forward by seconds, running tasks as they fall due, in time order.
    void advance(double seconds);
    // Runs one-shot work, moving the clock to each next due time, until none is left or
    // maxSeconds of virtual time have passed. Repeating timers run as they fall due but do
    // not keep the queue busy. Returns false when the limit stopped it.
    bool runUntilIdle(double maxSeconds = 60.0);

    std::size_t pendingTasks() const;

private:
    struct Entry {
        Task task;
        TimerId timer = 0;  // repeating timer that owns this run, 0 for one-shot work
        double interval = 0;
    };
    using Key = std::pair<double, std::uint64_t>;  // due time, queue order

    bool runNextDueBy(double deadline);
    void runThrough(double deadline);
    std::optional<double> nextOneShotDue() const;
    void schedule(double due, Entry entry);

    double now_;
    std::uint64_t sequence_ = 0;
    TimerId nextTimer_ = 1;
    std::map<Key, Entry> queue_;
    std::map<TimerId, Key> timers_;  // live repeating timers and their queued run
};

}  // namespace tessora
