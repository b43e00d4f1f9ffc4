#pragma once

#include <cstdint>

namespace tessora {

// Recognises the hotkey in the event stream. The event monitor feeds it every modifier
// change and key-down, and tells it of any other input.
class ShortcutTrigger {
public:
    virtual ~ShortcutTrigger() = default;
    // True when the hotkey fired.
    virtual bool handleFlagsChanged(std::uint64_t flags) = 0;
    // True when the hotkey fired.
    virtual bool handleKeyDown(std::int64_t keyCode, std::uint64_t flags) = 0;
    // Another key was pressed or the mouse was clicked.
    virtual void noteOtherInput() = 0;
};

}  // namespace tessora
