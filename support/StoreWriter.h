#pragma once

#include "support/SerialTaskQueue.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace tessora {

// The thread one store writes its file on. The store asks for a write whenever it has
// changes, and the writer runs the store's write of everything pending, in order, never on
// the asker's thread. A write that fails (a full disk, a folder taken away) leaves its
// changes pending: it is tried again after a pause that grows from a second to a minute,
// with no new change needed, and at once when the writer is flushed.
//
// Every writer of the process is flushed by flushAll(), which a program about to end
// without unwinding (its X server gone) calls, and which runs at exit().
class StoreWriter {
public:
    // True once the file holds everything pending, or there is nothing to write.
    using Write = std::function<bool()>;

    static constexpr std::chrono::seconds firstRetry{1};
    static constexpr std::chrono::seconds lastRetry{60};

    // name: the thread's name as the system shows it. The write runs on that thread only;
    // what it uses must outlive the writer. Destruction flushes.
    StoreWriter(std::string name, Write write);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Cheap, for the event path: a write already asked for takes the new changes along.
    void requestWrite();
    // Other work on the writer's thread, in order with the writes (reading the file again).
    void post(std::function<void()> task);
    // Tries at once a write that failed, and blocks until everything asked or posted
    // before the call has run. Not from the writer's own thread.
    void flush();
    static void flushAll();

private:
    void attempt();

    const Write write_;
    std::mutex mutex_;  // guards what follows
    bool writeQueued_ = false;
    bool retryQueued_ = false;
    std::chrono::seconds nextRetry_ = firstRetry;
    SerialTaskQueue queue_;  // last: its thread ends before the rest goes
};

}  // namespace tessora
