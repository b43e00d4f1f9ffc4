#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tessora {

// A serial background queue on one worker thread of its own: tasks run one at a time in
// the order they were posted, never on the poster's thread. The thread starts with the
// first task. Destruction runs what is still queued and then joins the thread.
class SerialTaskQueue {
public:
    using Task = std::function<void()>;

    // name: the worker thread's name as the system shows it (cut to 15 bytes).
    explicit SerialTaskQueue(std::string name);
    ~SerialTaskQueue();
    SerialTaskQueue(const SerialTaskQueue&) = delete;
    SerialTaskQueue& operator=(const SerialTaskQueue&) = delete;

    void post(Task task);
    // Blocks until every task posted before the call has finished. Must not be called
    // from a task of this queue.
    void waitUntilIdle();

private:
    void run();

    const std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;  // the worker: a task or the stop
    std::condition_variable idle_;  // waiters: the queue ran dry
    std::deque<Task> tasks_;
    bool running_ = false;  // a task is executing
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tessora
