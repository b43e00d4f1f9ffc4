#pragma once

#include "platform/EventPoster.h"

#include <vector>

namespace tessora {

class Clock;
class SimApplications;
class SimEventRouter;

// Posting on the simulated system. Keeps every posted event, stamped with the clock. On a
// desktop, new events are addressed to the front application and posted ones join the
// desktop's event queue; on its own the poster only keeps them.
class SimEventPoster : public EventPoster {
public:
    explicit SimEventPoster(const Clock& clock) : clock_(clock) {}
    SimEventPoster(const Clock& clock, SimEventRouter& router, const SimApplications& applications)
        : clock_(clock), router_(&router), applications_(&applications) {}

    std::optional<KeyboardEvent> createKeyEvent(std::uint16_t keyCode, bool keyDown) override;
    void post(const KeyboardEvent& event) override;
    // Paced as for a system whose applications may miss keys that come too fast.
    double keystrokeSpacing() const override { return 0.005; }

    // While set, createKeyEvent answers none, as a system out of resources would.
    void setCreationFails(bool fails) { creationFails_ = fails; }
    const std::vector<KeyboardEvent>& posted() const { return posted_; }
    void clear() { posted_.clear(); }

private:
    const Clock& clock_;
    SimEventRouter* router_ = nullptr;
    const SimApplications* applications_ = nullptr;
    bool creationFails_ = false;
    std::vector<KeyboardEvent> posted_;
};

}  // namespace tessora
