#pragma once

#include "platform/EventTapService.h"

#include <cstdint>
#include <memory>

namespace tessora {

class SimEventRouter;

// The program's handle on the simulated tap. What the tap watches and whether it sees
// anything lives in a state the event router shares, so the router can call the callback
// safely even when the program lets go of the handle inside it.
class SimEventTap : public EventTap {
public:
    struct State {
        std::uint64_t mask = 0;
        EventTapService::Callback callback{};
        bool enabled = true;
        bool valid = true;
        SimEventRouter* router = nullptr;  // none once the router let go of this tap
    };

    explicit SimEventTap(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~SimEventTap() override;
    SimEventTap(const SimEventTap&) = delete;
    SimEventTap& operator=(const SimEventTap&) = delete;

    void setEnabled(bool enabled) override;
    bool isEnabled() const override;
    void invalidate() override;

private:
    void changed() const;

    std::shared_ptr<State> state_;
};

}  // namespace tessora
