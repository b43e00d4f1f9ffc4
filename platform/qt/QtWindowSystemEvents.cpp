#include "platform/qt/QtWindowSystemEvents.h"

#include <QCoreApplication>
#include <QThread>

namespace tessora {

namespace {

int depth = 0;  // main thread only

}  // namespace

// Timers stay out (they run the main queue's tasks); socket notifiers are asked to stay out
// too, but the GLib event dispatcher ignores that, so the program's own notifiers check
// isProcessing themselves.
void QtWindowSystemEvents::processPending() {
    const QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread()) return;
    ++depth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
    --depth;
}

bool QtWindowSystemEvents::isProcessing() { return depth > 0; }

}  // namespace tessora
