#pragma once

#include "tests/support/TemporaryDirectory.h"
#include "tests/x11/ChildProcess.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessora::test {

// A session bus as a desktop has one: the standard session configuration, so that a call
// to a name whose service file is installed (fcitx5's, among others) starts that program,
// with the environment the bus was given as its activation environment.
class DesktopSessionBus {
public:
    // None when dbus-daemon cannot be started (the package dbus-daemon).
    static std::unique_ptr<DesktopSessionBus> start(const std::vector<std::string>& environment);

    // For DBUS_SESSION_BUS_ADDRESS.
    const std::string& address() const { return address_; }
    // Whether a client now owns the name; none when the bus did not answer.
    std::optional<bool> hasOwner(const std::string& name) const;
    std::optional<bool> canActivate(const std::string& name) const;
    // dbus-send's printed answer to a call on this bus (its arguments after the bus and
    // --print-reply); none when the call failed.
    std::optional<std::string> send(const std::vector<std::string>& arguments) const;

private:
    DesktopSessionBus() = default;
    bool launch(const std::vector<std::string>& environment);
    // The bus daemon's answer to one of its own methods, as dbus-send prints it.
    std::optional<std::string> ask(const std::string& method, const std::string& name) const;

    TemporaryDirectory folder_;
    std::string address_;
    std::optional<ChildProcess> daemon_;
};

}  // namespace tessora::test
