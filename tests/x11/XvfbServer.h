#pragma once

#include "tests/x11/ChildProcess.h"

#include <memory>
#include <optional>
#include <string>

namespace tessora::test {

// A private X server (Xvfb) on a free display number, for the tests of the X11 backend.
// It runs with -noreset, or the keymap set here would revert whenever the last client
// disconnects.
class XvfbServer {
public:
    // None, with the reason, when Xvfb cannot be started or set up.
    static std::unique_ptr<XvfbServer> start(std::string& reason);

    const std::string& display() const { return display_; }
    // Sets the keymap as a desktop's keyboard settings would: layouts "us,ru", options
    // "grp:alt_shift_toggle" (empty for none).
    bool setKeymap(const std::string& layouts, const std::string& options = "");

private:
    XvfbServer(ChildProcess process, std::string display) : process_(std::move(process)), display_(std::move(display)) {}

    ChildProcess process_;
    std::string display_;
};

}  // namespace tessora::test
