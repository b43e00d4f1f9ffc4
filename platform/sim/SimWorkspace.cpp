/*
 * Presents the simulated applications as a workspace and announces changes of the one in front.
 * The front id is compared with the last one seen, and a difference posts a notice to the main
 * queue, so the observer is not called from within the change itself.
 */
#include "platform/sim/SimWorkspace.h"

#include "platform/sim/SimApplications.h"
#include "support/MainQueue.h"

namespace tessora {

namespace {

RunningApplication running(const SimApplication& application) {
    return RunningApplication{application.id, application.pid, application.name};
}

}  // namespace

// The application in front at the start counts as seen and is not announced.
SimWorkspace::SimWorkspace(const SimApplications& applications, MainQueue& mainQueue)
    : applications_(applications), mainQueue_(mainQueue), lastFrontID_(applications.front().id) {}

std::optional<RunningApplication> SimWorkspace::frontApplication() const { return running(applications_.front()); }

std::vector<RunningApplication> SimWorkspace::runningApplications() const {
    std::vector<RunningApplication> result;
    for (const SimApplication& application : applications_.running()) result.push_back(running(application));
    return result;
}

void SimWorkspace::setActivationObserver(ActivationObserver observer) { observer_ = std::move(observer); }

void SimWorkspace::frontMayHaveChanged() {
    const SimApplication& front = applications_.front();
    // Compares with the last look, so a switch away and back between two looks goes unannounced.
    if (front.id == lastFrontID_) return;
    lastFrontID_ = front.id;
    // The details are captured now, so the notice names this application even if another has come
    // forward before it runs.
    mainQueue_.post([this, activated = running(front)] { notify(activated); });
}

// Whoever observes when the notice runs hears it; a copy, as the observer may replace itself.
void SimWorkspace::notify(const RunningApplication& activated) const {
    const ActivationObserver observer = observer_;
    if (observer) observer(activated);
}

}  // namespace tessora
