/*
 * Keeps ready tasks in a deque and delayed ones in a vector, both under one mutex, and runs them
 * on a single worker thread. Posting fills one of the two and wakes the worker, which moves what
 * has come due to the back of the deque, then takes the front task and runs it with the mutex
 * released, so a task may itself post.
 */
#include "support/SerialTaskQueue.h"

#include <pthread.h>

#include <algorithm>

namespace tessora {

using Clock = std::chrono::steady_clock;

SerialTaskQueue::SerialTaskQueue(std::string name) : name_(std::move(name)) {}

SerialTaskQueue::~SerialTaskQueue() {
    {
        std::lock_guard guard(mutex_);
        // Set under the mutex, so the worker cannot miss the wake-up between testing the flag and
        // going to sleep.
        stopping_ = true;
        delayed_.clear();
    }
    wake_.notify_all();
    // Without a single post there is no thread to join.
    if (worker_.joinable()) worker_.join();
}

void SerialTaskQueue::post(Task task) {
    {
        std::lock_guard guard(mutex_);
        tasks_.push_back(std::move(task));
        startWorker();
    }
    wake_.notify_one();
}

void SerialTaskQueue::postAfter(Duration delay, Task task) {
    {
        std::lock_guard guard(mutex_);
        if (stopping_) return;
        delayed_.push_back(Delayed{Clock::now() + delay, std::move(task)});
        startWorker();
    }
    wake_.notify_one();
}

void SerialTaskQueue::hurryDelayed() {
    {
        std::lock_guard guard(mutex_);
        // The latest possible time makes every delayed task due, still in the order of their
        // times.
        queueDueTasks(Clock::time_point::max());
    }
    wake_.notify_one();
}

void SerialTaskQueue::waitUntilIdle() {
    std::unique_lock guard(mutex_);
    // An empty deque is not enough: the worker takes a task off before running it. Tasks posted
    // during the wait prolong it.
    idle_.wait(guard, [this] { return tasks_.empty() && !running_; });
}

void SerialTaskQueue::startWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
}

// In the order of their times, so two delays of one poster keep their order.
void SerialTaskQueue::queueDueTasks(Clock::time_point now) {
    // Stable, so tasks with equal times stay in posting order.
    std::stable_sort(delayed_.begin(), delayed_.end(),
                     [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
    const auto firstLater =
        std::find_if(delayed_.begin(), delayed_.end(), [now](const Delayed& delayed) { return delayed.due > now; });
    for (auto due = delayed_.begin(); due != firstLater; ++due) tasks_.push_back(std::move(due->task));
    delayed_.erase(delayed_.begin(), firstLater);
}

Clock::time_point SerialTaskQueue::earliestDue() const {
    Clock::time_point earliest = Clock::time_point::max();
    for (const auto& delayed : delayed_) earliest = std::min(earliest, delayed.due);
    return earliest;
}

void SerialTaskQueue::run() {
    ::pthread_setname_np(::pthread_self(), name_.substr(0, 15).c_str());
    std::unique_lock guard(mutex_);
    for (;;) {
        queueDueTasks(Clock::now());
        if (tasks_.empty() && !stopping_) {
            // Any post wakes the worker, which then looks again at what is due.
            if (delayed_.empty()) {
                wake_.wait(guard);
            } else {
                wake_.wait_until(guard, earliestDue());
            }
            // Goes round again whatever ended the wait, so a spurious wake-up does no harm.
            continue;
        }
        if (tasks_.empty()) return;  // stopping, and nothing left to run
        // Moved out while the mutex is held, since posts may change the deque once it is released.
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        guard.unlock();
        try {
            task();
        } catch (...) {
            // A failed task takes nothing else down; its caller ignores failures anyway.
        }
        guard.lock();
        running_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
}

}  // namespace tessora
