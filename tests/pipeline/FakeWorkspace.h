/*
 * Answers workspace queries from public fields, which report no front application and none running
 * until a test fills them.
 */
#pragma once

#include "platform/Workspace.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

// A workspace whose answers a test sets directly.
class FakeWorkspace : public Workspace {
public:
    std::optional<RunningApplication> frontApplication() const override { return front; }
    std::vector<RunningApplication> runningApplications() const override { return running; }
    // Nothing here calls the observer; a test that needs an activation calls activationObserver
    // itself.
    void setActivationObserver(ActivationObserver observer) override { activationObserver = std::move(observer); }

    std::optional<RunningApplication> front;
    std::vector<RunningApplication> running;
    ActivationObserver activationObserver;
};

}  // namespace tessora
