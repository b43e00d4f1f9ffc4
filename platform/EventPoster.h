#pragma once

#include "platform/KeyboardEvent.h"

#include <cstdint>
#include <optional>

namespace tessora {

// Posts synthetic events upstream of the program's own tap: each posted event passes
// through the tap (carrying its marker) in posting order, then reaches the
// focused application.
class EventPoster {
public:
    virtual ~EventPoster() = default;
    // A key-down or key-up event for the key with no flags, or none when the system
    // cannot create one.
    virtual std::optional<KeyboardEvent> createKeyEvent(std::uint16_t keyCode, bool keyDown) = 0;
    virtual void post(const KeyboardEvent& event) = 0;
    // How long the program waits between the down and up of a key it types, and before
    // the next: none where posted keys reach the application in order at any pace.
    virtual double keystrokeSpacing() const = 0;
};

}  // namespace tessora
