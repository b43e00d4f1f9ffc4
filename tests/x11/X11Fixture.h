#pragma once

// GoogleTest goes before Xlib, whose macros (None, Bool) would break its declarations.
#include <gtest/gtest.h>

#include "platform/x11/X11Display.h"
#include "tests/x11/XvfbServer.h"

#include <functional>
#include <memory>

namespace tessora::test {

// One private X server for a suite of tests, and a connection of the backend's to it.
class X11Fixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Hands events to the backend until the condition holds; false after the time is up.
    bool pumpUntil(const std::function<bool()>& condition, double seconds = 5);
    // Runs after each hand-out, for suites with more to move along.
    virtual void afterEvents() {}

    static std::unique_ptr<XvfbServer> server;
    std::unique_ptr<X11Display> display;
};

}  // namespace tessora::test
