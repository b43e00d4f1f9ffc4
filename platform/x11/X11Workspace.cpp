/*
 * Keeps the front application up to date from focus changes and lists the running ones on request.
 * A focus that belongs to no application clears front_ without telling the observer, so coming
 * back to the same application afterwards is announced again.
 */
#include "platform/x11/X11Workspace.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tessora {

void X11Workspace::focusChanged(Window focus) {
    const auto client = windows_.clientWindow(focus);
    auto application = client ? windows_.application(*client) : std::nullopt;
    // Focus moving to another window whose application compares equal is no change.
    if (application == front_) return;
    front_ = std::move(application);
    if (front_ && observer_) observer_(*front_);
}

std::vector<RunningApplication> X11Workspace::runningApplications() const {
    std::vector<RunningApplication> running;
    for (const Window client : windows_.clientsFrontToBack()) {
        auto application = windows_.application(client);
        // Windows come front to back, so an application with several keeps the place of its
        // frontmost one.
        if (application && std::find(running.begin(), running.end(), *application) == running.end()) {
            running.push_back(std::move(*application));
        }
    }
    return running;
}

// The executable's own file name; a process whose link cannot be read (another user's)
// still tells its short name.
std::optional<std::string> X11Workspace::executableName(std::int64_t pid) const {
    if (pid <= 0) return std::nullopt;
    const std::filesystem::path process = std::filesystem::path("/proc") / std::to_string(pid);
    std::error_code error;
    const auto executable = std::filesystem::read_symlink(process / "exe", error);
    if (!error) return executable.filename().string();
    // The kernel cuts this name to 15 characters, so it can be shorter than the file name.
    std::ifstream comm(process / "comm");
    std::string name;
    if (std::getline(comm, name) && !name.empty()) return name;
    return std::nullopt;
}

}  // namespace tessora
