#include "support/StoreWriter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tessora {

namespace {

// The writers alive in the process. Flushing holds the lock, so a writer that goes waits
// until the flush is past it.
struct Writers {
    std::mutex mutex;
    std::vector<StoreWriter*> all;
};

void flushAtExit() { StoreWriter::flushAll(); }

// Made before the exit handler is registered, so it is still there when the handler runs.
Writers& writers() {
    static Writers instance;
    [[maybe_unused]] static const int flushesAtExit = std::atexit(flushAtExit);
    return instance;
}

}  // namespace

StoreWriter::StoreWriter(std::string name, Write write) : write_(std::move(write)), queue_(std::move(name)) {
    Writers& registry = writers();
    std::lock_guard guard(registry.mutex);
    registry.all.push_back(this);
}

StoreWriter::~StoreWriter() {
    flush();
    Writers& registry = writers();
    std::lock_guard guard(registry.mutex);
    registry.all.erase(std::remove(registry.all.begin(), registry.all.end(), this), registry.all.end());
}

void StoreWriter::requestWrite() {
    {
        std::lock_guard guard(mutex_);
        if (writeQueued_) return;
        writeQueued_ = true;
    }
    queue_.post([this] { attempt(); });
}

void StoreWriter::post(std::function<void()> task) { queue_.post(std::move(task)); }

void StoreWriter::flush() {
    queue_.hurryDelayed();
    queue_.waitUntilIdle();
}

void StoreWriter::flushAll() {
    Writers& registry = writers();
    std::lock_guard guard(registry.mutex);
    for (StoreWriter* writer : registry.all) writer->flush();
}

// Changes made while the write runs ask for the next one.
void StoreWriter::attempt() {
    {
        std::lock_guard guard(mutex_);
        writeQueued_ = false;
    }
    const bool written = write_();
    std::lock_guard guard(mutex_);
    if (written) {
        nextRetry_ = firstRetry;
        return;
    }
    if (retryQueued_) return;
    retryQueued_ = true;
    queue_.postAfter(nextRetry_, [this] {
        {
            std::lock_guard guard(mutex_);
            retryQueued_ = false;
        }
        attempt();
    });
    nextRetry_ = std::min(nextRetry_ * 2, lastRetry);
}

}  // namespace tessora
