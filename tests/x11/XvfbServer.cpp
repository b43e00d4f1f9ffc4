#include "tests/x11/XvfbServer.h"

#include "support/FalseWarnings.h"

#include <poll.h>
#include <unistd.h>

#include <random>

namespace tessora::test {

namespace {

// Xvfb writes the display number it chose, then a newline, once it accepts clients.
std::optional<std::string> readDisplayNumber(int descriptor) {
    std::string number;
    pollfd ready{descriptor, POLLIN, 0};
    while (poll(&ready, 1, 10000) > 0) {
        char c = 0;
        if (read(descriptor, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    return std::nullopt;
}

}  // namespace

// The warning names the function's end, where ":" + std::to_string(firstDisplay) ends.
TESSORA_GCC12_FALSE_RESTRICT_BEGIN
std::unique_ptr<XvfbServer> XvfbServer::start(std::string& reason) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        reason = "no pipe";
        return nullptr;
    }
    // The search for a free display starts at a number of its own: a display a test just
    // ended is not taken again at once by the next, where a client of the old one could
    // still find it.
    const int firstDisplay = 100 + static_cast<int>(std::random_device{}() % 800);
    auto process = ChildProcess::start({"Xvfb", ":" + std::to_string(firstDisplay), "-displayfd", std::to_string(pipe[1]),
                                        "-noreset", "-nolisten", "tcp",
                                        "-screen", "0", "1024x768x24"},
                                       {}, {pipe[1]});
    ::close(pipe[1]);
    const auto number = process ? readDisplayNumber(pipe[0]) : std::nullopt;
    ::close(pipe[0]);
    if (!number) {
        reason = process ? "Xvfb did not report a display" : "Xvfb cannot be started (is the package xvfb installed?)";
        return nullptr;
    }
    std::unique_ptr<XvfbServer> server(new XvfbServer(std::move(*process), ":" + *number));
    if (!server->setKeymap("us,ru", "grp:alt_shift_toggle")) {
        reason = "setxkbmap failed (is the package x11-xkb-utils installed?)";
        return nullptr;
    }
    return server;
}
TESSORA_GCC12_FALSE_RESTRICT_END

bool XvfbServer::setKeymap(const std::string& layouts, const std::string& options) {
    // An empty -option first clears the options the server had.
    return ChildProcess::run({"setxkbmap", "-display", display_, "-layout", layouts, "-option", "", "-option", options}) ==
           0;
}

}  // namespace tessora::test
