#pragma once

#include "platform/EventTapService.h"

#include <functional>
#include <memory>

namespace tessora {

// The program's tap on X: the router holds its state and asks its callback.
class X11EventTap : public EventTap {
public:
    struct State {
        std::uint64_t mask = 0;
        EventTapService::Callback callback;
        bool enabled = false;
        bool valid = true;
        std::function<void()> invalidated;  // the router's, to let go of the keyboards
    };

    explicit X11EventTap(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~X11EventTap() override { invalidate(); }

    void setEnabled(bool enabled) override { state_->enabled = enabled && state_->valid; }
    bool isEnabled() const override { return state_->enabled; }
    void invalidate() override;

private:
    std::shared_ptr<State> state_;
};

}  // namespace tessora
