#pragma once

#include "platform/Clipboard.h"
#include "platform/TextEditor.h"

#include <functional>
#include <optional>
#include <string>

namespace tessora::test {

// A desktop with a focused, empty text field and the editor the program would edit it
// with, as the contract of the edit port needs it: what the user does there, what the
// field shows, and the desktop's own loop to wait in.
class EditorDesktop {
public:
    virtual ~EditorDesktop() = default;

    virtual TextEditor& editor() = 0;
    virtual Clipboard& clipboard() = 0;

    // The layout (an XKB name) becomes current, as the user or the program switches it
    // before typing a word; false when the desktop cannot switch to it.
    virtual bool useLayout(const std::string& layout) = 0;
    // The user types the text into the field, on the current layout.
    virtual void type(const std::string& text) = 0;
    // The user selects the whole text (Ctrl+A).
    virtual void selectAll() = 0;
    // The user copies the selection (Ctrl+C); true once it is on the clipboard.
    virtual bool copySelection() = 0;
    // Another application puts text on the clipboard.
    virtual bool otherApplicationCopies(const std::string& text) = 0;
    // What the field shows now.
    virtual std::string fieldText() = 0;
    // Runs the desktop until the condition holds, for a few seconds at most; whether it does.
    virtual bool runUntil(const std::function<bool()>& condition) = 0;
};

}  // namespace tessora::test
