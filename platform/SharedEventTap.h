#pragma once

#include "platform/EventTapService.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tessora {

// A tap whose state its backend's router shares: the router asks the callback through the
// state, so the program may let go of the tap inside its own callback.
class SharedEventTap : public EventTap {
public:
    struct State {
        std::uint64_t mask = 0;
        EventTapService::Callback callback;
        bool enabled = false;
        bool valid = true;
        std::function<void()> invalidated{};  // the router's, where it must let go of something

        bool watches(EventType type) const {
            const auto bit = static_cast<std::uint32_t>(type);
            return enabled && valid && bit < 64 && (mask & (std::uint64_t{1} << bit)) != 0;
        }
    };

    explicit SharedEventTap(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~SharedEventTap() override { invalidate(); }
    SharedEventTap(const SharedEventTap&) = delete;
    SharedEventTap& operator=(const SharedEventTap&) = delete;

    void setEnabled(bool enabled) override { state_->enabled = enabled && state_->valid; }
    bool isEnabled() const override { return state_->enabled; }
    void invalidate() override {
        if (!state_->valid) return;
        state_->valid = false;
        state_->enabled = false;
        if (state_->invalidated) state_->invalidated();
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace tessora
