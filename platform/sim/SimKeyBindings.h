#pragma once

#include "platform/KeyboardEvent.h"
#include "platform/sim/SimClipboardKeys.h"
#include "platform/sim/SimEditingKeys.h"

namespace tessora {

class Clipboard;
class SimTextField;

// What a desktop text field (GTK, Qt) does with an event that reached its application:
// the Control shortcuts (select all, copy, cut, paste, undo, word moves and word erases),
// typed text and the editing keys. Everything else leaves the field as it was.
class SimKeyBindings {
public:
    explicit SimKeyBindings(Clipboard& clipboard) : clipboardKeys_(clipboard) {}

    void apply(const KeyboardEvent& event, SimTextField& field) const;

private:
    void applyControl(const KeyboardEvent& event, SimTextField& field) const;

    SimClipboardKeys clipboardKeys_;
    SimEditingKeys editingKeys_{true};
};

}  // namespace tessora
