#pragma once

#include "support/Clock.h"
#include "support/MainQueue.h"

#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace tessora {

// The main queue and the clock over Qt's event loop on the main thread. Every task waits in
// one schedule ordered by when it becomes due, then by when it was given; one precise timer
// wakes the loop for the earliest. Any thread may post; tasks run on the main thread, one
// at a time, and a task posted while others run waits for a later turn of the loop, so
// that the window system's events are not starved by a chain of tasks.
//
// sleep really waits. On the main thread it keeps Qt answering the window system meanwhile
// (see QtWindowSystemEvents): the program waits there for other applications to copy and
// paste through the clipboard it may hold.
class QtMainQueue : public MainQueue, public Clock {
public:
    // Made on the main thread, once the application object exists.
    QtMainQueue();
    QtMainQueue(const QtMainQueue&) = delete;
    QtMainQueue& operator=(const QtMainQueue&) = delete;

    void post(Task task) override;
    void postAfter(double delaySeconds, Task task) override;
    TimerId scheduleRepeating(double intervalSeconds, Task task) override;
    void cancelTimer(TimerId id) override;

    double now() const override;
    void sleep(double seconds) override;

private:
    using Due = std::pair<double, std::uint64_t>;  // when, then the order given
    struct Scheduled {
        Task task;
        TimerId timer = 0;  // the repeating timer it is a run of; 0 for a one-off task
    };
    struct Repeating {
        double interval = 0;
        std::shared_ptr<Task> task;
    };

    void schedule(double due, Scheduled scheduled);
    void scheduleLocked(double due, Scheduled scheduled);
    // Hands the schedule's change to the main thread's timer.
    void wake();
    void arm();
    void runDue();
    // The earliest task if it is due and was given before the turn began.
    bool takeDue(std::uint64_t givenBefore, Task& task);
    bool onMainThread() const;

    mutable std::mutex mutex_;
    std::map<Due, Scheduled> schedule_;
    std::map<TimerId, Repeating> repeating_;
    std::uint64_t nextOrder_ = 0;
    TimerId nextTimer_ = 1;
    QTimer timer_;  // main thread only, as is running_
    bool running_ = false;
};

}  // namespace tessora
