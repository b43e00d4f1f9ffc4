#pragma once

#include "platform/KeyboardEvent.h"

namespace tessora {

class Clipboard;
class SimTextField;

// What a desktop text field does with an event that reached its application: shortcuts,
// typed text and the editing keys. Everything else leaves the field as it was.
class SimKeyBindings {
public:
    explicit SimKeyBindings(Clipboard& clipboard) : clipboard_(clipboard) {}

    void apply(const KeyboardEvent& event, SimTextField& field) const;

private:
    void applyShortcut(const KeyboardEvent& event, SimTextField& field) const;
    void applyEditingKey(const KeyboardEvent& event, SimTextField& field) const;
    void copy(const SimTextField& field) const;
    void cut(SimTextField& field) const;
    void paste(SimTextField& field) const;

    Clipboard& clipboard_;
};

}  // namespace tessora
