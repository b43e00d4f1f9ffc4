#pragma once

#include "platform/sim/SimFieldText.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// A run of selected characters, in grapheme offsets.
struct SimTextSelection {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const SimTextSelection&) const = default;
};

// An application's text field: UTF-8 text with a caret and a selection
// counted in characters (grapheme clusters), edited the way desktop text fields edit.
// The selection runs from an anchor to the caret, so Shift+arrows grow and shrink it from
// where it started. A word is a run of characters between white space, or, for readline's
// word erase, a run of letters and digits.
class SimTextField {
public:
    enum class Motion { left, right, start, end, wordLeft, wordRight };
    enum class Word { betweenSpaces, alphanumeric };

    const std::string& text() const { return text_.text(); }
    std::size_t caret() const { return caret_; }
    std::optional<SimTextSelection> selection() const;
    std::string selectedText() const;
    // Where the character at this offset starts in the UTF-8 text.
    std::size_t byteOffset(std::size_t character) const { return text_.slice(0, character).size(); }

    // The caret goes to the end, as after pasting the text into an empty field.
    void setText(std::string text);
    // Offsets past the end stop at the end.
    void setCaret(std::size_t offset);
    void select(std::size_t start, std::size_t length);
    void selectAll();

    // Replaces the selection, or inserts at the caret; the caret ends after the text.
    void insert(std::string_view text);
    // Erases the selection, else the character before (backward) or after the caret.
    void eraseBackward();
    void eraseForward();
    // Replaces the bytes [from, to) of the text, which may part a character from its marks,
    // as an input method's edits in code points do; the caret ends after the text.
    void replaceBytes(std::size_t from, std::size_t to, std::string_view text);
    // Erases the selection, else what lies between the caret and where the motion would
    // take it (a word back or on, the start of the line).
    void eraseTo(Motion motion, Word word = Word::betweenSpaces);
    // Without extend a selection collapses to its near edge before the caret moves on.
    void move(Motion motion, bool extend);
    // Puts back the text and selection as they were before the last edit; a run of
    // characters typed one after another goes back at once, as desktop fields undo.
    // False when there is nothing to undo.
    bool undo();

private:
    struct Snapshot {
        std::string text;
        std::size_t anchor = 0;
        std::size_t caret = 0;
    };

    // The character in which the byte lies, or the one it starts.
    std::size_t characterAt(std::size_t byte) const;
    std::size_t selectionStart() const;
    std::size_t selectionEnd() const;
    bool isWordCharacter(std::size_t offset, Word word) const;
    std::size_t wordStartBefore(std::size_t offset, Word word = Word::betweenSpaces) const;
    std::size_t wordEndAfter(std::size_t offset) const;
    std::size_t target(Motion motion, bool extend, Word word = Word::betweenSpaces) const;
    // Replaces the characters [from, to) and puts the caret after the replacement.
    void replace(std::size_t from, std::size_t to, std::string_view with);
    void remember(bool typing);

    SimFieldText text_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    // Copies of the whole text, one per step back; typing adds one per run of keys, so
    // typing stays cheap however long the text grows.
    std::deque<Snapshot> undo_;
    bool typing_ = false;
};

}  // namespace tessora
