#pragma once

#include "platform/Workspace.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

class MainQueue;
class SimApplications;

// The simulated desktop's applications as the workspace port shows them, and the
// executable names of its processes, applications or not. An application's executable is
// its name in lower case until a test names it otherwise.
class SimWorkspace : public Workspace {
public:
    SimWorkspace(const SimApplications& applications, MainQueue& mainQueue);

    std::optional<RunningApplication> frontApplication() const override;
    std::vector<RunningApplication> runningApplications() const override;
    std::optional<std::string> executableName(std::int64_t pid) const override;
    void setActivationObserver(ActivationObserver observer) override;

    // Gives a process (an application's or any other, such as a command-line tool) the name
    // of its executable.
    void setProcessName(std::int64_t pid, std::string name);

    // The desktop calls this whenever the front application may have changed: a change since
    // the last look posts an activation notice to the main queue.
    void frontMayHaveChanged();

private:
    void notify(const RunningApplication& activated) const;

    const SimApplications& applications_;
    MainQueue& mainQueue_;
    ActivationObserver observer_;
    std::string lastFrontID_;
    std::map<std::int64_t, std::string> processNames_;
};

}  // namespace tessora
