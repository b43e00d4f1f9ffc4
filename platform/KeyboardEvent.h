#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessora {

enum class EventType : std::uint32_t {
    leftMouseDown = 1,
    rightMouseDown = 3,
    keyDown = 10,
    keyUp = 11,
    flagsChanged = 12,
    otherMouseDown = 25,
};

inline std::string_view eventTypeName(EventType type) {
    switch (type) {
        case EventType::leftMouseDown: return "leftMouseDown";
        case EventType::rightMouseDown: return "rightMouseDown";
        case EventType::keyDown: return "keyDown";
        case EventType::keyUp: return "keyUp";
        case EventType::flagsChanged: return "flagsChanged";
        case EventType::otherMouseDown: return "otherMouseDown";
    }
    return "unknown";
}

// One keyboard or mouse event as the tap sees it and as the program posts it.
struct KeyboardEvent {
    EventType type = EventType::keyDown;
    std::uint16_t keyCode = 0;
    std::uint64_t flags = 0;        // EventFlag bits
    std::uint64_t timestamp = 0;    // nanoseconds, monotonic
    std::int64_t targetPid = 0;     // process the event is headed for
    std::int64_t marker = 0;        // travels with a posted event back to the tap
    std::string text;               // UTF-8; when set it replaces what the key would type

    bool operator==(const KeyboardEvent&) const = default;
};

// The markers of the events the program posts itself, by which its own tap knows
// them: keys it types pass, and a fence marks where a replay of held keys ends.
inline constexpr std::int64_t syntheticMarker = 0x54455353'4F524131;  // "TESSORA1"
inline constexpr std::int64_t fenceMarker = 0x54455353'4F524146;      // "TESSORAF"

}  // namespace tessora
