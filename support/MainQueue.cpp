/*
 * Builds cancellable work on the queue's plain primitives by tying each task to an object the
 * returned handle owns.
 */
#include "support/MainQueue.h"

namespace tessora {

namespace {

// The life of a repeating timer's handle: the timer stops with it.
class RepeatingTimer {
public:
    RepeatingTimer(MainQueue& queue, MainQueue::TimerId id) : queue_(queue), id_(id) {}
    ~RepeatingTimer() { queue_.cancelTimer(id_); }
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

private:
    // A reference, so the queue must outlive the handles of its repeating timers.
    MainQueue& queue_;
    MainQueue::TimerId id_;
};

}  // namespace

ScheduledTask MainQueue::runAfter(double delaySeconds, Task task) {
    auto life = std::make_shared<bool>(true);
    // The posted task stays queued after cancellation and does nothing when due. It holds a weak
    // pointer because a shared one would keep the flag alive itself.
    postAfter(delaySeconds, [alive = std::weak_ptr<bool>(life), task = std::move(task)] {
        if (!alive.expired()) task();
    });
    return ScheduledTask(std::move(life));
}

ScheduledTask MainQueue::runEvery(double intervalSeconds, Task task) {
    return ScheduledTask(std::make_shared<RepeatingTimer>(*this, scheduleRepeating(intervalSeconds, std::move(task))));
}

}  // namespace tessora
