#include "tests/qt/QtSession.h"

#include <QApplication>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tessora::test {

namespace {

// Registered before main runs; GoogleTest sets it up only when tests run, not when they
// are merely listed.
[[maybe_unused]] ::testing::Environment* const session = ::testing::AddGlobalTestEnvironment(new QtSession);

int argc = 1;
char programName[] = "qt_tests";
char* argv[] = {programName, nullptr};

// Qt wants a private runtime folder and complains on every start without one.
std::filesystem::path runtimeDirectory() {
    return std::filesystem::temp_directory_path() / ("qt_tests-runtime-" + std::to_string(::getpid()));
}

}  // namespace

std::unique_ptr<XvfbServer> QtSession::server_;
std::unique_ptr<QApplication> QtSession::application_;

void QtSession::SetUp() {
    std::string reason;
    server_ = XvfbServer::start(reason);
    ASSERT_TRUE(server_) << reason;
    ::setenv("DISPLAY", server_->display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::filesystem::create_directories(runtimeDirectory());
    std::filesystem::permissions(runtimeDirectory(), std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtimeDirectory().c_str(), 1);
    application_ = std::make_unique<QApplication>(argc, argv);
}

void QtSession::TearDown() {
    application_.reset();
    server_.reset();
    std::filesystem::remove_all(runtimeDirectory());
}

const std::string& QtSession::display() { return server_->display(); }

}  // namespace tessora::test
