#pragma once

#include "tests/x11/XvfbServer.h"

#include <gtest/gtest.h>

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

private:
    static std::unique_ptr<XvfbServer> server_;
    static std::unique_ptr<QApplication> application_;
};

}  // namespace tessora::test
