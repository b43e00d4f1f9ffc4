/*
 * post queues a task and starts the worker on first use; run takes tasks from the front and runs
 * each with the lock released, so a task may post more. mutex_ guards the queue and both flags.
 * The destructor sets stopping_, wakes the worker and joins it.
 */
#include "support/SerialTaskQueue.h"

#include <pthread.h>

namespace tessora {

SerialTaskQueue::SerialTaskQueue(std::string name) : name_(std::move(name)) {}

SerialTaskQueue::~SerialTaskQueue() {
    {
        std::lock_guard guard(mutex_);
        // Set under the lock, or the worker could test it, miss the wake and sleep on.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SerialTaskQueue::post(Task task) {
    {
        std::lock_guard guard(mutex_);
        tasks_.push_back(std::move(task));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void SerialTaskQueue::waitUntilIdle() {
    std::unique_lock guard(mutex_);
    // A running task has already left tasks_, so an empty queue alone does not mean idle.
    idle_.wait(guard, [this] { return tasks_.empty() && !running_; });
}

void SerialTaskQueue::run() {
    ::pthread_setname_np(::pthread_self(), name_.substr(0, 15).c_str());
    std::unique_lock guard(mutex_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping, and nothing left to run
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
