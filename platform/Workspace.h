#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

struct RunningApplication {
    std::string id;  // the desktop id or window class; empty when the application has none
    std::int64_t pid = 0;
    std::string name{};
    bool operator==(const RunningApplication&) const = default;
};

// The applications on the desktop: which one is in front, which run, and notice of each
// activation.
class Workspace {
public:
    using ActivationObserver = std::function<void(const RunningApplication& activated)>;

    virtual ~Workspace() = default;
    virtual std::optional<RunningApplication> frontApplication() const = 0;
    virtual std::vector<RunningApplication> runningApplications() const = 0;
    // Called on the main thread after an application came to the front. One observer;
    // setting another replaces it, an empty function removes it.
    virtual void setActivationObserver(ActivationObserver observer) = 0;
};

}  // namespace tessora
