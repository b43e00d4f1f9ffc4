#pragma once

#include "capture/WordBoundary.h"
#include "platform/KeyboardEvent.h"

#include <optional>
#include <string>

namespace tessora {

class EventMonitor;

// Where the event monitor hands over to the text actions: when the hotkey fires, after
// any other input, and when a key-down finished a word. The monitor alone only routes;
// without hand-offs, the hotkey and other input do nothing and every word stays as typed.
class EventMonitorHandOffs {
public:
    virtual ~EventMonitorHandOffs() = default;
    virtual void hotkeyHandOff(EventMonitor& monitor) = 0;
    virtual void otherInputHandOff(EventMonitor& monitor) = 0;
    // Runs inside the tap callback. True drops the boundary event: an edit has begun a
    // hold and was scheduled for a later turn of the main queue.
    virtual bool wordHandOff(EventMonitor& monitor, const WordBoundary& boundary, KeyboardEvent& event,
                             const std::optional<std::string>& wordBefore, const std::string& textBefore) = 0;
};

}  // namespace tessora
