#pragma once

#include "platform/Workspace.h"

#include <optional>
#include <string>
#include <vector>

namespace tessora {

class MainQueue;
class SimApplications;

// The simulated desktop's applications as the workspace port shows them.
class SimWorkspace : public Workspace {
public:
    SimWorkspace(const SimApplications& applications, MainQueue& mainQueue);

    std::optional<RunningApplication> frontApplication() const override;
    std::vector<RunningApplication> runningApplications() const override;
    void setActivationObserver(ActivationObserver observer) override;

    // The desktop calls this whenever the front application may have changed: a change since
    // the last look posts an activation notice to the main queue.
    void frontMayHaveChanged();

private:
    void notify(const RunningApplication& activated) const;

    const SimApplications& applications_;
    MainQueue& mainQueue_;
    ActivationObserver observer_;
    std::string lastFrontID_;
};

}  // namespace tessora
