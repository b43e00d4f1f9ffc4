/*
 * Waits inside nested Qt event loops, so timers and queued signals are delivered meanwhile; a
 * condition is tried at once, even with zero seconds, and again after each pass of about 5 ms.
 */
#include "tests/qtloop/QtEventLoop.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace tessora::test::QtEventLoop {

bool runUntil(const std::function<bool()>& condition, double seconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > seconds * 1000) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void runFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace tessora::test::QtEventLoop
