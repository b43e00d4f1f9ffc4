#pragma once

#include "platform/KeyboardEvent.h"
#include "platform/TextEditor.h"

#include <optional>
#include <string>

namespace fcitx {
class InputContext;
class Instance;
}  // namespace fcitx

namespace tessora {

class Fcitx5SurroundingText;
class MainQueue;

// Edits the text field typed in last as the framework lets an input method: a change is
// one delete of the field's surrounding text for all it erases (counted in code points, the
// framework's unit) and one commit of what it inserts; a field that reports no surrounding
// text gets a BackSpace for each character instead. The selection is the one the field
// reports, or else the primary selection where it is the text beside the caret. Deletes go
// out at once and commits may wait for the key under way, so a change deletes first and
// commits after. Nothing is typed at a pace: every edit is done when it is asked for.
class Fcitx5TextEditor : public TextEditor {
public:
    // All must outlive the editor.
    Fcitx5TextEditor(fcitx::Instance& instance, const Fcitx5SurroundingText& reports, MainQueue& queue)
        : instance_(instance), reports_(reports), queue_(queue) {}

    void change(TextChange change, std::function<void()> done) override;
    void readSelection(std::function<void(std::optional<std::string>)> done) override;
    void replaceSelection(std::string text, std::function<void(bool)> done) override;
    void finishNow() override {}

    // A key of the user's that the program held back, typed now: its text committed, a
    // BackSpace erasing the character before the caret, any other key forwarded. Only
    // key-downs change the text; a forwarded key goes down and up at once.
    void typeHeldKey(const KeyboardEvent& event);

private:
    void makeChange(fcitx::InputContext& field, const TextChange& change);
    void erase(fcitx::InputContext& field, const std::string& erased);
    void erasePrevious(fcitx::InputContext& field);
    void eraseSelection(fcitx::InputContext& field);
    void forward(fcitx::InputContext& field, std::uint16_t keyCode, std::uint64_t flags, const std::string& text);
    std::optional<std::string> selectionOf(fcitx::InputContext& field);
    std::string& textBeforeCaret(fcitx::InputContext& field);

    fcitx::Instance& instance_;
    const Fcitx5SurroundingText& reports_;
    MainQueue& queue_;
    // The text before the caret during a run of held BackSpaces, as they leave it.
    std::optional<std::string> textBeforeCaret_;
};

}  // namespace tessora
