#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tessora {

// A key an edit presses after its text: the key that ended a word when it acts in the
// application rather than typing (Return sends a message or runs a command).
struct EditKey {
    std::uint16_t keyCode = 0;
    std::uint64_t modifiers = 0;  // EventFlag bits

    bool operator==(const EditKey&) const = default;
};

// One change of the focused field at its caret: the text just before the caret that goes,
// the text that takes its place, and a key pressed after it. The erased text is given
// whole, not as a count, because each way of editing counts it in its own unit (a key
// press per character, code points, bytes) and may check it against the field's text.
struct TextChange {
    std::string erased;    // UTF-8, what the field holds just before the caret
    std::string inserted;  // UTF-8
    std::optional<EditKey> then{};

    bool operator==(const TextChange&) const = default;
};

// How the core edits the focused field. The core says what should change; each desktop
// performs it its own way (keys typed at the application, the input method's surrounding
// text and commits, a simulated field's operations). Every completion runs exactly once,
// on the main queue, also when the edit could not be made.
class TextEditor {
public:
    virtual ~TextEditor() = default;
    // Replaces the erased text before the caret by the inserted text, then presses the key.
    virtual void change(TextChange change, std::function<void()> done) = 0;
    // The selected text of the focused field; none when nothing is selected or the field
    // cannot tell. The clipboard is as it was once done runs.
    virtual void readSelection(std::function<void(std::optional<std::string>)> done) = 0;
    // Replaces the selection by the text; done learns whether it was replaced. The
    // clipboard is as it was once done runs.
    virtual void replaceSelection(std::string text, std::function<void(bool)> done) = 0;
    // Performs what is left of the changes under way at once, without their pace: the
    // user's keys cannot wait for it. Their completions still run on the main queue.
    virtual void finishNow() = 0;
};

}  // namespace tessora
