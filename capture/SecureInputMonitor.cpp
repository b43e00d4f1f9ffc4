/*
 * Polls the secure input state on the main queue and turns it into a published flag and two log
 * lines. Each poll compares the state with the flag's current value and acts only on a change, so
 * the flag is also the memory of the last poll. Engaging stores the time that releasing later
 * reads and clears.
 */
#include "capture/SecureInputMonitor.h"

#include "platform/SecureInputService.h"
#include "platform/Workspace.h"
#include "support/Clock.h"
#include "support/Logger.h"

#include <algorithm>

namespace tessora {

namespace {

constexpr std::string_view unidentifiedHolder = "unidentified";

std::string pidText(std::int64_t pid) { return "pid " + std::to_string(pid); }

std::string applicationName(const RunningApplication& application) {
    if (!application.name.empty()) return application.name;
    if (!application.id.empty()) return application.id;
    return pidText(application.pid);
}

}  // namespace

void SecureInputMonitor::start() {
    if (timer_) return;
    // Polled at once, so that the flag is right before the first interval has passed.
    poll();
    timer_ = queue_.runEvery(pollInterval, [this] { poll(); });
}

void SecureInputMonitor::poll() {
    const bool engaged = secureInput_.isEngaged();
    if (engaged == isActive_.value()) return;
    isActive_.set(engaged);
    if (engaged) {
        logEngaged();
    } else {
        logReleased();
    }
}

void SecureInputMonitor::logEngaged() {
    engagedAt_ = clock_.now();
    const std::string holder = describeHolder().value_or(std::string(unidentifiedHolder));
    logger().notice("secure input engaged by {} — no event tap receives keystrokes until it lets go", holder);
}

void SecureInputMonitor::logReleased() {
    // The clock counts seconds: 90 of them are logged as 1.5 min.
    const double minutes = engagedAt_ ? (clock_.now() - *engagedAt_) / 60 : 0;
    engagedAt_.reset();
    logger().notice("secure input released after {:.1f} min — keystrokes are visible again", minutes);
}

std::optional<std::string> SecureInputMonitor::describeHolder() const {
    const auto pid = secureInput_.holderPid();
    if (!pid) return std::nullopt;
    const auto running = workspace_.runningApplications();
    const auto application = std::find_if(running.begin(), running.end(),
                                          [&](const RunningApplication& candidate) { return candidate.pid == *pid; });
    // A holder that is no running application is named by its executable, or by its pid alone when
    // that has no name.
    if (application != running.end()) return applicationName(*application) + " (" + pidText(*pid) + ")";
    const auto executable = workspace_.executableName(*pid);
    if (!executable || executable->empty()) return pidText(*pid);
    return *executable + " (" + pidText(*pid) + ")";
}

}  // namespace tessora
