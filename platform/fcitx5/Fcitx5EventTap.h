#pragma once

#include "platform/EventTapService.h"

#include <memory>

namespace tessora {

// The program's tap inside the input method framework: the router holds its state and
// asks its callback.
class Fcitx5EventTap : public EventTap {
public:
    struct State {
        std::uint64_t mask = 0;
        EventTapService::Callback callback;
        bool enabled = false;
        bool valid = true;

        bool watches(EventType type) const;
    };

    explicit Fcitx5EventTap(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~Fcitx5EventTap() override { invalidate(); }

    void setEnabled(bool enabled) override { state_->enabled = enabled && state_->valid; }
    bool isEnabled() const override { return state_->enabled; }
    void invalidate() override;

private:
    std::shared_ptr<State> state_;
};

}  // namespace tessora
