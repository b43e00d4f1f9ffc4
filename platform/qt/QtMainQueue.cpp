#include "platform/qt/QtMainQueue.h"

#include "platform/qt/QtWindowSystemEvents.h"

#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace tessora {

namespace {

// The pause between two looks at the window system while the main thread waits.
constexpr double windowSystemPoll = 0.001;

}  // namespace

QtMainQueue::QtMainQueue() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { runDue(); });
}

void QtMainQueue::post(Task task) { schedule(now(), Scheduled{std::move(task), 0}); }

void QtMainQueue::postAfter(double delaySeconds, Task task) {
    schedule(now() + std::max(delaySeconds, 0.0), Scheduled{std::move(task), 0});
}

MainQueue::TimerId QtMainQueue::scheduleRepeating(double intervalSeconds, Task task) {
    const double interval = std::max(intervalSeconds, 0.0);
    TimerId id = 0;
    {
        std::lock_guard lock(mutex_);
        id = nextTimer_++;
        repeating_[id] = Repeating{interval, std::make_shared<Task>(std::move(task))};
        scheduleLocked(now() + interval, Scheduled{{}, id});
    }
    wake();
    return id;
}

// A run already scheduled stays in the schedule and is skipped when it comes due.
void QtMainQueue::cancelTimer(TimerId id) {
    std::lock_guard lock(mutex_);
    repeating_.erase(id);
}

double QtMainQueue::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void QtMainQueue::sleep(double seconds) {
    if (!onMainThread()) {
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return;
    }
    const double until = now() + seconds;
    for (double left = seconds; left > 0; left = until - now()) {
        QtWindowSystemEvents::processPending();
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(left, windowSystemPoll)));
    }
}

void QtMainQueue::schedule(double due, Scheduled scheduled) {
    {
        std::lock_guard lock(mutex_);
        scheduleLocked(due, std::move(scheduled));
    }
    wake();
}

void QtMainQueue::scheduleLocked(double due, Scheduled scheduled) {
    schedule_.emplace(Due{due, nextOrder_++}, std::move(scheduled));
}

// A queued call to the timer's own thread; dropped with the timer if the queue is gone by then.
void QtMainQueue::wake() {
    if (onMainThread()) {
        if (!running_) arm();
        return;
    }
    QMetaObject::invokeMethod(&timer_, [this] { arm(); }, Qt::QueuedConnection);
}

// Rounded up to whole milliseconds, so that no task runs before its time.
void QtMainQueue::arm() {
    std::unique_lock lock(mutex_);
    if (schedule_.empty()) {
        lock.unlock();
        timer_.stop();
        return;
    }
    const double wait = std::max(schedule_.begin()->first.first - now(), 0.0);
    lock.unlock();
    timer_.start(std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(wait * 1000))));
}

void QtMainQueue::runDue() {
    if (running_) return;  // a loop nested inside a task; the task's turn arms the timer again
    running_ = true;
    std::uint64_t givenBefore = 0;
    {
        std::lock_guard lock(mutex_);
        givenBefore = nextOrder_;
    }
    Task task;
    while (takeDue(givenBefore, task)) {
        task();
        task = nullptr;
    }
    running_ = false;
    arm();
}

bool QtMainQueue::takeDue(std::uint64_t givenBefore, Task& task) {
    std::lock_guard lock(mutex_);
    while (!schedule_.empty()) {
        const auto first = schedule_.begin();
        const auto [due, order] = first->first;
        if (due > now() || order >= givenBefore) return false;
        Scheduled scheduled = std::move(first->second);
        schedule_.erase(first);
        if (scheduled.timer == 0) {
            task = std::move(scheduled.task);
            return true;
        }
        const auto repeating = repeating_.find(scheduled.timer);
        if (repeating == repeating_.end()) continue;  // cancelled
        // Kept to its beat, unless the loop was held up past the next run.
        const double next = std::max(due + repeating->second.interval, now());
        scheduleLocked(next, Scheduled{{}, scheduled.timer});
        task = [shared = repeating->second.task] { (*shared)(); };
        return true;
    }
    return false;
}

bool QtMainQueue::onMainThread() const { return QThread::currentThread() == timer_.thread(); }

}  // namespace tessora
