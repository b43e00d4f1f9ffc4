#pragma once

#include "actions/UserInput.h"
#include "actions/WordEdit.h"
#include "capture/FinishedWord.h"
#include "capture/TypedWordBuffer.h"
#include "capture/WordBoundary.h"

#include <optional>
#include <string>

namespace tessora {

// What the hotkey does: the edit of the text, which the monitor runs with the user's keys
// held as it runs a finished word's, and the word being typed as it stands after it; none
// leaves the word as it is.
struct HotkeyAction {
    WordEdit edit;
    std::optional<TypedWordBuffer::Change> change{};
};

// Where the event monitor hands over to the text actions: when the hotkey fires, after
// any other input, and when a key-down finished a word. The monitor alone only routes;
// without hand-offs, the hotkey and other input do nothing and every word stays as typed.
class EventMonitorHandOffs {
public:
    virtual ~EventMonitorHandOffs() = default;
    // What the hotkey does with the word being typed; none does nothing.
    virtual std::optional<HotkeyAction> hotkeyHandOff(const TypedWordBuffer& typed) = 0;
    virtual void otherInputHandOff(UserInput input) = 0;
    // Secure input is engaged: what is typed now is someone's secret.
    virtual bool isInputSecret() const = 0;
    // Whether the word just finished may be kept as the next word's context: not what was
    // typed in an application left alone.
    virtual bool mayKeepWord() const = 0;
    // Runs inside the tap callback with what was typed up to the boundary. An edit drops
    // the boundary event, and the monitor runs it with the user's keys held.
    virtual std::optional<WordEdit> wordHandOff(FinishedWord typed) = 0;
};

}  // namespace tessora
