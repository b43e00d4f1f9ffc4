#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace tessora {

// Turns SIGINT and SIGTERM into a call on the main thread's event loop. The handler only
// writes a byte to a pipe the loop watches: nothing else may run inside a signal handler.
// One at a time; the default handling comes back when it goes.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void drain();

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onSignal_;
};

}  // namespace tessora
