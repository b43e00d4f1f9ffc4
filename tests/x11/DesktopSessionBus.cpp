/*
 * Runs a private dbus-daemon on a socket in a temporary folder and questions it by running
 * dbus-send once per call. Queries go through ask() to send(), which returns the printed reply as
 * text for the callers to search. Calls on one bus share a single answer file, so they must not
 * overlap.
 */
#include "tests/x11/DesktopSessionBus.h"

#include "tests/support/FileContents.h"
#include "tests/support/WaitFor.h"

namespace tessora::test {

std::unique_ptr<DesktopSessionBus> DesktopSessionBus::start(const std::vector<std::string>& environment) {
    // The constructor is private, out of make_unique's reach. If launch fails, dropping the object
    // also stops a daemon already started.
    std::unique_ptr<DesktopSessionBus> bus(new DesktopSessionBus);
    if (!bus->launch(environment)) return nullptr;
    return bus;
}

bool DesktopSessionBus::launch(const std::vector<std::string>& environment) {
    const auto socket = folder_ / "bus";
    address_ = "unix:path=" + socket.string();
    // Its log goes to a file, not to the test's output: what the bus starts (the accessibility
    // bus, dconf) may outlive a test that died, and would hold the test runner's pipe open.
    auto daemon = ChildProcess::start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_},
                                      environment, {}, (folder_ / "bus.log").string());
    if (!daemon) return false;
    // ChildProcess has no move assignment, so it is constructed in place.
    daemon_.emplace(std::move(*daemon));
    // A started process may not be listening yet; its socket file appearing is the sign that
    // clients can connect.
    return waitFor([&] { return std::filesystem::exists(socket); }, 10);
}

std::optional<bool> DesktopSessionBus::hasOwner(const std::string& name) const {
    const auto answer = ask("NameHasOwner", name);
    if (!answer) return std::nullopt;
    return answer->find("boolean true") != std::string::npos;
}

std::optional<bool> DesktopSessionBus::canActivate(const std::string& name) const {
    const auto answer = ask("ListActivatableNames", "");
    if (!answer) return std::nullopt;
    // The quotes make the whole name match: "org.a" is not found in "org.a.b".
    return answer->find('"' + name + '"') != std::string::npos;
}

std::optional<std::string> DesktopSessionBus::ask(const std::string& method, const std::string& name) const {
    std::vector<std::string> arguments{"--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus." + method};
    // ListActivatableNames takes no argument, hence the empty name.
    if (!name.empty()) arguments.push_back("string:" + name);
    return send(arguments);
}

std::optional<std::string> DesktopSessionBus::send(const std::vector<std::string>& arguments) const {
    const auto output = folder_ / "answer.txt";
    std::filesystem::remove(output);
    std::vector<std::string> command{"dbus-send", "--bus=" + address_, "--print-reply"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    auto sender = ChildProcess::start(command, {}, {}, output.string());
    // An empty status also differs from 0, so a timeout counts as failure.
    if (!sender || sender->waitForExit(5) != 0) return std::nullopt;
    return contents(output);
}

}  // namespace tessora::test
