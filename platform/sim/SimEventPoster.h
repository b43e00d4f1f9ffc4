#pragma once

#include "platform/EventPoster.h"

#include <vector>

namespace tessora {

class Clock;

// Posting on the simulated system. Keeps every posted event, stamped with the clock.
class SimEventPoster : public EventPoster {
public:
    explicit SimEventPoster(const Clock& clock) : clock_(clock) {}

    std::optional<KeyboardEvent> createKeyEvent(std::uint16_t keyCode, bool keyDown) override;
    void post(const KeyboardEvent& event) override;

    // While set, createKeyEvent answers none, as a system out of resources would.
    void setCreationFails(bool fails) { creationFails_ = fails; }
    const std::vector<KeyboardEvent>& posted() const { return posted_; }
    void clear() { posted_.clear(); }

private:
    const Clock& clock_;
    bool creationFails_ = false;
    std::vector<KeyboardEvent> posted_;
};

}  // namespace tessora
