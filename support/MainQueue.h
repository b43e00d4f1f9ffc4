#pragma once

#include "support/ScheduledTask.h"

#include <cstdint>
#include <functional>

namespace tessora {

// The main thread's queue: work for its next turn, delayed work and repeating timers.
// Every task runs on the main thread, one at a time, in the order it became due.
class MainQueue {
public:
    using Task = std::function<void()>;
    using TimerId = std::uint64_t;

    virtual ~MainQueue() = default;
    virtual void post(Task task) = 0;
    virtual void postAfter(double delaySeconds, Task task) = 0;
    // The first run is one interval from now. Ids are never 0 and never reused.
    virtual TimerId scheduleRepeating(double intervalSeconds, Task task) = 0;
    // Unknown or already cancelled ids are ignored.
    virtual void cancelTimer(TimerId id) = 0;

    // As postAfter and scheduleRepeating, for work that must not outlive its owner: it is
    // called off when the handle goes.
    [[nodiscard]] ScheduledTask runAfter(double delaySeconds, Task task);
    [[nodiscard]] ScheduledTask runEvery(double intervalSeconds, Task task);
};

}  // namespace tessora
