#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

class QApplication;

// Failures show Qt's strings as text.
inline void PrintTo(const QString& text, std::ostream* stream) { *stream << '"' << text.toStdString() << '"'; }

namespace tessora::test {

// The test program's Qt application on the offscreen platform: windows are laid out and
// painted, but never reach a screen. Made once for the whole program.
class OffscreenApplication : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    static std::unique_ptr<QApplication> application_;
};

}  // namespace tessora::test
