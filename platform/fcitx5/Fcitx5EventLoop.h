#pragma once

#include "support/Clock.h"
#include "support/MainQueue.h"

#include <fcitx-utils/event.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tessora {

// The input method framework's own event loop as the program's main queue and clock:
// every task runs between the framework's events, on its thread.
class Fcitx5EventLoop : public MainQueue, public Clock {
public:
    explicit Fcitx5EventLoop(fcitx::EventLoop& loop) : loop_(loop) {}
    Fcitx5EventLoop(const Fcitx5EventLoop&) = delete;
    Fcitx5EventLoop& operator=(const Fcitx5EventLoop&) = delete;

    void post(Task task) override { postAfter(0, std::move(task)); }
    void postAfter(double delaySeconds, Task task) override;
    TimerId scheduleRepeating(double intervalSeconds, Task task) override;
    void cancelTimer(TimerId id) override;

    double now() const override;
    // Nothing the program waits for inside the framework can happen while it waits: the
    // text field's process hears from the framework only once the handler or task
    // returns. So a pause passes at once rather than stall everyone's typing.
    void sleep(double) override {}

    // Runs after each task: what the task wrote to the desktop may still wait to be sent.
    void setAfterEachTask(Task hook) { afterEachTask_ = std::move(hook); }

private:
    struct Timer {
        std::unique_ptr<fcitx::EventSourceTime> source;
        Task task;
        std::uint64_t intervalMicroseconds = 0;  // 0 for a task that runs once
    };

    TimerId schedule(double delaySeconds, Task task, std::uint64_t intervalMicroseconds);
    bool fire(TimerId id);

    fcitx::EventLoop& loop_;
    std::map<TimerId, Timer> timers_;
    // A source is not destroyed inside its own callback but when the next one fires; a
    // cancelled one is disabled until then.
    std::vector<std::unique_ptr<fcitx::EventSourceTime>> spent_;
    TimerId nextId_ = 1;
    Task afterEachTask_;
};

}  // namespace tessora
