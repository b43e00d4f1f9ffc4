#pragma once

#include "platform/KeyboardEvent.h"

#include <optional>
#include <string>

namespace fcitx {
class InputContext;
class Instance;
}  // namespace fcitx

namespace tessora {

class Fcitx5Clipboard;
class Fcitx5SurroundingText;

// Does to the text field typed in last what a key the program types would do, as the
// framework lets an input method change a field: a BackSpace deletes the character before
// the caret through the field's surrounding text (a field that reports none gets the key
// itself), a key that types text commits it, the copy and paste shortcuts go through the
// program's own clipboard, and any other key is forwarded. Deletes go out at once and
// commits may wait for the key under way, so an edit deletes first and commits after.
class Fcitx5FieldEditor {
public:
    // All must outlive the editor.
    Fcitx5FieldEditor(fcitx::Instance& instance, Fcitx5Clipboard& clipboard, const Fcitx5SurroundingText& reports)
        : instance_(instance), clipboard_(clipboard), reports_(reports) {}

    // Only key-downs change the text; a forwarded key goes down and up at once.
    void apply(const KeyboardEvent& event);

private:
    void applyKeyDown(fcitx::InputContext& field, const KeyboardEvent& event);
    void erasePrevious(fcitx::InputContext& field);
    void eraseSelection(fcitx::InputContext& field);
    void commit(fcitx::InputContext& field, const std::string& text);
    void copySelection(fcitx::InputContext& field);
    void paste(fcitx::InputContext& field);
    void forward(fcitx::InputContext& field, const KeyboardEvent& event);
    std::optional<std::string> selectionOf(fcitx::InputContext& field);
    std::string& textBeforeCaret(fcitx::InputContext& field);

    fcitx::Instance& instance_;
    Fcitx5Clipboard& clipboard_;
    const Fcitx5SurroundingText& reports_;
    // The text before the caret during a run of BackSpaces, as they leave it.
    std::optional<std::string> textBeforeCaret_;
};

}  // namespace tessora
