#include "tests/ui/OffscreenApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>

namespace tessora::test {

namespace {

// Registered before main runs; GoogleTest sets it up only when tests run, not when they
// are merely listed.
[[maybe_unused]] ::testing::Environment* const session = ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

int argc = 1;
char programName[] = "ui_tests";
char* argv[] = {programName, nullptr};

}  // namespace

std::unique_ptr<QApplication> OffscreenApplication::application_;

void OffscreenApplication::SetUp() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    application_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

void OffscreenApplication::TearDown() { application_.reset(); }

bool OffscreenApplication::runLoopUntil(const std::function<bool()>& condition, double seconds) {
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

void OffscreenApplication::runLoopFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace tessora::test
