/*
 * Hands out taps that keep an enabled flag but drop the mask and the callback, so no event reaches
 * the caller.
 */
#include "app/AddonKeyboardAccess.h"

namespace tessora {

namespace {

class IdleEventTap : public EventTap {
public:
    // An invalidated tap cannot be enabled again.
    void setEnabled(bool enabled) override { enabled_ = enabled && !invalid_; }
    bool isEnabled() const override { return enabled_; }
    void invalidate() override {
        invalid_ = true;
        enabled_ = false;
    }

private:
    bool enabled_ = true;
    bool invalid_ = false;
};

}  // namespace

std::unique_ptr<EventTap> AddonKeyboardAccess::createTap(std::uint64_t, Callback) {
    return std::make_unique<IdleEventTap>();
}

}  // namespace tessora
