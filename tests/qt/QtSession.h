#pragma once

#include "tests/x11/XvfbServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class QApplication;

namespace tessora::test {

// The test program's X session: a private Xvfb server, and a Qt application on it made the
// way the program makes its own (the xcb platform), once for the whole program.
class QtSession : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // The server's display name, ":N".
    static const std::string& display();
    // Runs Qt's event loop until the condition holds; false after the time is up.
    static bool runLoopUntil(const std::function<bool()>& condition, double seconds = 5);
    // Runs Qt's event loop for a while.
    static void runLoopFor(double seconds);

private:
    static std::unique_ptr<XvfbServer> server_;
    static std::unique_ptr<QApplication> application_;
};

}  // namespace tessora::test
