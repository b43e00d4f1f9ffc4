#include "tests/ui/OffscreenApplication.h"

#include <QApplication>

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

}  // namespace tessora::test
