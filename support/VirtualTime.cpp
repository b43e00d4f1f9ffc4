#include "support/VirtualTime.h"

#include <algorithm>

namespace tessora {

namespace {

// Sums of decimal steps drift by an ulp or two (ten steps of 0.1 overshoot 1.0), yet a task
// due at a moment must run when the clock reaches that moment by another sum.
constexpr double dueSlack = 1e-9;

// A timer that never waits would run for ever within one instant.
constexpr double shortestInterval = 1e-3;

}  // namespace

VirtualTime::VirtualTime(double start) : now_(start) {}

void VirtualTime::sleep(double seconds) { now_ += std::max(seconds, 0.0); }

void VirtualTime::post(Task task) { schedule(now_, Entry{std::move(task)}); }

void VirtualTime::postAfter(double delaySeconds, Task task) {
    schedule(now_ + std::max(delaySeconds, 0.0), Entry{std::move(task)});
}

MainQueue::TimerId VirtualTime::scheduleRepeating(double intervalSeconds, Task task) {
    const TimerId id = nextTimer_++;
    const double interval = std::max(intervalSeconds, shortestInterval);
    schedule(now_ + interval, Entry{std::move(task), id, interval});
    return id;
}

void VirtualTime::cancelTimer(TimerId id) {
    const auto timer = timers_.find(id);
    if (timer == timers_.end()) return;
    // While the timer's own task runs its run is out of the queue and this erases nothing.
    queue_.erase(timer->second);
    timers_.erase(timer);
}

std::size_t VirtualTime::runReady() {
    std::size_t ran = 0;
    while (runNextDueBy(now_)) ++ran;
    return ran;
}

void VirtualTime::advance(double seconds) { runThrough(now_ + std::max(seconds, 0.0)); }

bool VirtualTime::runUntilIdle(double maxSeconds) {
    const double limit = now_ + std::max(maxSeconds, 0.0);
    while (const auto due = nextOneShotDue()) {
        if (*due > limit + dueSlack) {
            runThrough(limit);
            return false;
        }
        runThrough(std::max(*due, now_));
    }
    return true;
}

std::size_t VirtualTime::pendingTasks() const { return queue_.size(); }

bool VirtualTime::runNextDueBy(double deadline) {
    if (queue_.empty() || queue_.begin()->first.first > deadline + dueSlack) return false;
    auto node = queue_.extract(queue_.begin());
    const double due = node.key().first;
    // A task sees the moment it fell due, but the clock never runs backwards past a sleep.
    now_ = std::max(now_, std::min(due, deadline));
    Entry& entry = node.mapped();
    entry.task();
    if (entry.timer != 0 && timers_.contains(entry.timer)) schedule(due + entry.interval, std::move(entry));
    return true;
}

void VirtualTime::runThrough(double deadline) {
    while (runNextDueBy(deadline)) {
    }
    now_ = std::max(now_, deadline);
}

std::optional<double> VirtualTime::nextOneShotDue() const {
    const auto oneShot = std::find_if(queue_.begin(), queue_.end(), [](const auto& item) { return item.second.timer == 0; });
    if (oneShot == queue_.end()) return std::nullopt;
    return oneShot->first.first;
}

void VirtualTime::schedule(double due, Entry entry) {
    const Key key{due, sequence_++};
    if (entry.timer != 0) timers_.insert_or_assign(entry.timer, key);
    queue_.emplace(key, std::move(entry));
}

}  // namespace tessora
