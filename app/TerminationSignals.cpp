/*
 * Brings SIGINT and SIGTERM into the Qt event loop through a pipe: the handler writes a byte, the
 * notifier sees it, and drain() runs the callback as ordinary code. The write end is a global
 * because a signal handler gets no object, so one instance at a time can be served.
 */
#include "app/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tessora {

namespace {

constexpr int handledSignals[] = {SIGINT, SIGTERM};
volatile sig_atomic_t writeEnd = -1;

// Only write() is called, which is allowed inside a signal handler, and errno is put back for the
// code it interrupted. The pipe does not block; when it is full, the bytes in it already wake the
// notifier.
void noteSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

void handleWith(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : handledSignals) sigaction(number, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    // Without a pipe the signals keep their default action: the process ends, and the X
    // server gives the keyboards back all the same.
    if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return;
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain(); });
    handleWith(&noteSignal);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    // The default action comes back first, so that no later signal writes to a closed pipe.
    handleWith(SIG_DFL);
    writeEnd = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::drain() {
    char bytes[16];
    // Empties the pipe until a read finds nothing, so signals that arrive close together may bring
    // a single callback.
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    onSignal_();
}

}  // namespace tessora
