#pragma once

#include <memory>
#include <utility>

namespace tessora {

// Work handed to the main queue that is called off when its handle goes, is reset or is
// given another: an object keeps the handles of what it scheduled, and none of it runs
// once the object is gone. Main thread only; the queue must outlive the handle.
class ScheduledTask {
public:
    ScheduledTask() = default;
    // life is shared with the queued work, which runs only while it lasts; releasing the
    // last holder may also tell the queue (a repeating timer is cancelled).
    explicit ScheduledTask(std::shared_ptr<void> life) : life_(std::move(life)) {}
    ScheduledTask(ScheduledTask&&) noexcept = default;
    ScheduledTask& operator=(ScheduledTask&&) noexcept = default;
    ScheduledTask(const ScheduledTask&) = delete;
    ScheduledTask& operator=(const ScheduledTask&) = delete;

    void reset() { life_.reset(); }
    // Handed out and not reset, whether or not it has run.
    explicit operator bool() const { return life_ != nullptr; }

private:
    std::shared_ptr<void> life_;
};

}  // namespace tessora
