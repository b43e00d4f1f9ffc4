#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tessora {

// A serial background queue on one worker thread of its own: tasks run one at a time in
// the order they were posted, never on the poster's thread. The thread starts with the
// first task. Destruction runs what is still queued, drops what waits for its time, and
// then joins the thread.
class SerialTaskQueue {
public:
    using Task = std::function<void()>;
    using Duration = std::chrono::steady_clock::duration;

    // name: the worker thread's name as the system shows it (cut to 15 bytes).
    explicit SerialTaskQueue(std::string name);
    ~SerialTaskQueue();
    SerialTaskQueue(const SerialTaskQueue&) = delete;
    SerialTaskQueue& operator=(const SerialTaskQueue&) = delete;

    void post(Task task);
    // Queued once the delay is over, behind what was posted by then.
    void postAfter(Duration delay, Task task);
    // Queues every task that waits for its time now, as if its time had come.
    void hurryDelayed();
    // Blocks until every task queued before the call has finished (not those that wait
    // for their time). Must not be called from a task of this queue.
    void waitUntilIdle();

private:
    struct Delayed {
        std::chrono::steady_clock::time_point due;
        Task task;
    };

    void run();
    void startWorker();  // with mutex_ held
    void queueDueTasks(std::chrono::steady_clock::time_point now);  // with mutex_ held
    std::chrono::steady_clock::time_point earliestDue() const;     // with mutex_ held

    const std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;  // the worker: a task, a time come or the stop
    std::condition_variable idle_;  // waiters: the queue ran dry
    std::deque<Task> tasks_;
    std::vector<Delayed> delayed_;
    bool running_ = false;  // a task is executing
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tessora
