#include "platform/sim/SimClipboardKeys.h"

#include "platform/Clipboard.h"
#include "platform/sim/SimTextField.h"

namespace tessora {

void SimClipboardKeys::copy(const SimTextField& field) const {
    if (field.selection()) {
        clipboard_.setString(field.selectedText());
    }
}

// A cut the clipboard refused keeps the text, or it would be lost.
void SimClipboardKeys::cut(SimTextField& field) const {
    if (field.selection() && clipboard_.setString(field.selectedText())) {
        field.insert({});
    }
}

void SimClipboardKeys::paste(SimTextField& field) const {
    if (const auto text = clipboard_.string()) {
        field.insert(*text);
    }
}

}  // namespace tessora
