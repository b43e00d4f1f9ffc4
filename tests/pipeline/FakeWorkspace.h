/*
 * Stands in for the real list of applications by answering each query from public fields that a
 * test fills in first. Setting an observer only stores it and nothing here calls it, so a test
 * that wants an activation has to invoke activationObserver itself.
 */
#pragma once

#include "platform/Workspace.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

// A workspace whose answers a test sets directly.
class FakeWorkspace : public Workspace {
public:
    std::optional<RunningApplication> frontApplication() const override { return front; }
    std::vector<RunningApplication> runningApplications() const override { return running; }
    std::optional<std::string> executableName(std::int64_t pid) const override {
        const auto found = executables.find(pid);
        // A pid that is not in the map gives nullopt, while one mapped to an empty string gives
        // that string.
        if (found == executables.end()) return std::nullopt;
        return found->second;
    }
    void setActivationObserver(ActivationObserver observer) override { activationObserver = std::move(observer); }

    std::optional<RunningApplication> front;
    std::vector<RunningApplication> running;
    std::map<std::int64_t, std::string> executables;  // pid → executable name
    ActivationObserver activationObserver;
};

}  // namespace tessora
