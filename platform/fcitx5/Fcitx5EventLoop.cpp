/*
 * Runs the program's tasks as time events on the framework's loop. Scheduling arms a source and
 * stores it with its task under a new id; when the source fires, that id leads back to the task,
 * which runs under a guard and is followed by the hook. One-time and repeating tasks share this
 * path and differ only in their stored interval.
 */
#include "platform/fcitx5/Fcitx5EventLoop.h"

#include "platform/fcitx5/Fcitx5Guard.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace tessora {

namespace {

// A timer's slack: the loop's default is a quarter of a second, which would hold every
// edit and every held key that long.
constexpr std::uint64_t accuracyMicroseconds = 1;

// A negative delay counts as zero; 0.25 seconds becomes 250000.
std::uint64_t microseconds(double seconds) {
    return static_cast<std::uint64_t>(std::llround(std::max(seconds, 0.0) * 1e6));
}

}  // namespace

void Fcitx5EventLoop::postAfter(double delaySeconds, Task task) { schedule(delaySeconds, std::move(task), 0); }

MainQueue::TimerId Fcitx5EventLoop::scheduleRepeating(double intervalSeconds, Task task) {
    // The period is at least 1000 microseconds, because a stored interval of 0 would make fire
    // treat the timer as a one-time task.
    return schedule(intervalSeconds, std::move(task), std::max<std::uint64_t>(microseconds(intervalSeconds), 1000));
}

void Fcitx5EventLoop::cancelTimer(TimerId id) {
    const auto found = timers_.find(id);
    if (found == timers_.end()) return;
    found->second.source->setEnabled(false);
    spent_.push_back(std::move(found->second.source));
    timers_.erase(found);
}

double Fcitx5EventLoop::now() const { return static_cast<double>(fcitx::now(CLOCK_MONOTONIC)) / 1e6; }

MainQueue::TimerId Fcitx5EventLoop::schedule(double delaySeconds, Task task, std::uint64_t intervalMicroseconds) {
    const TimerId id = nextId_++;
    const std::uint64_t due = fcitx::now(CLOCK_MONOTONIC) + microseconds(delaySeconds);
    auto source = loop_.addTimeEvent(CLOCK_MONOTONIC, due, accuracyMicroseconds,
                                     [this, id](fcitx::EventSourceTime*, std::uint64_t) { return fire(id); });
    timers_.emplace(id, Timer{std::move(source), std::move(task), intervalMicroseconds});
    return id;
}

bool Fcitx5EventLoop::fire(TimerId id) {
    spent_.clear();
    const auto found = timers_.find(id);
    if (found == timers_.end()) return true;
    Task task;
    if (found->second.intervalMicroseconds == 0) {
        // The entry is gone before the task runs, so cancelling its own id from inside the task
        // does nothing.
        task = std::move(found->second.task);
        spent_.push_back(std::move(found->second.source));
        timers_.erase(found);
    } else {
        found->second.source->setNextInterval(found->second.intervalMicroseconds);
        found->second.source->setOneShot();
        // Copied, not moved: the next round needs it, and a task that cancels its own timer erases
        // the entry while it runs.
        task = found->second.task;
    }
    runGuarded("a task", task);
    if (afterEachTask_) runGuarded("the end of a task", afterEachTask_);
    return true;
}

}  // namespace tessora
