#pragma once

#include <cstdint>

namespace tessora {

class Clock;
class EventPoster;

// Posts synthetic keystrokes. Every event it posts carries syntheticMarker in its source
// user data, by which the program's own tap recognises and passes it.
class KeySimulator {
public:
    static constexpr std::int64_t syntheticMarker = 0x54455353'4F524131;  // "TESSORA1"
    static constexpr std::int64_t fenceMarker = 0x54455353'4F524146;      // "TESSORAF"

    KeySimulator(EventPoster& poster, Clock& clock) : poster_(poster), clock_(clock) {}

    // Blocking: key-down, 10 ms, key-up, with exactly these flags. False when the events
    // could not be created.
    bool postKeyPress(std::uint16_t keyCode, std::uint64_t flags);

private:
    EventPoster& poster_;
    Clock& clock_;
};

}  // namespace tessora
