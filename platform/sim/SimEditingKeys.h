#pragma once

#include "platform/KeyboardEvent.h"

namespace tessora {

class SimTextField;

// What every field does with a key pressed without Control, Alt or Super: the text it
// types, or the editing key's erase, move or line break.
class SimEditingKeys {
public:
    // Whether Shift with a move selects, as in desktop fields; a terminal's line has no
    // selection of its own.
    explicit SimEditingKeys(bool shiftSelects) : shiftSelects_(shiftSelects) {}

    void apply(const KeyboardEvent& event, SimTextField& field) const;

private:
    bool shiftSelects_;
};

}  // namespace tessora
