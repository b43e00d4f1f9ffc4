/*
 * Edits a text through two character offsets, an anchor and a caret, which are equal when nothing
 * is selected. Every change to the text runs through replace(), which hands it to SimFieldText and
 * puts both offsets after the new text; the insert and erase calls only choose the range. Both
 * offsets stay within the text's length, as setCaret() and select() clamp them and target() stops
 * at the ends.
 */
#include "platform/sim/SimTextField.h"

#include "support/Unicode.h"

#include <algorithm>

namespace tessora {

namespace {

// Judged by the first scalar, so a space with a combining mark on it still counts.
bool isWhiteSpace(std::string_view character) {
    const std::u32string scalars = Unicode::scalars(character);
    return !scalars.empty() && Unicode::isWhiteSpace(scalars.front());
}

}  // namespace

std::optional<SimTextSelection> SimTextField::selection() const {
    if (anchor_ == caret_) {
        return std::nullopt;
    }
    return SimTextSelection{selectionStart(), selectionEnd() - selectionStart()};
}

std::string SimTextField::selectedText() const { return std::string(text_.slice(selectionStart(), selectionEnd())); }

void SimTextField::setText(std::string text) { replace(0, text_.length(), text); }

void SimTextField::setCaret(std::size_t offset) {
    caret_ = std::min(offset, text_.length());
    anchor_ = caret_;
}

void SimTextField::select(std::size_t start, std::size_t length) {
    const std::size_t size = text_.length();
    anchor_ = std::min(start, size);
    // For a text of 5 characters, select(3, 10) gives anchor 3 and caret 5.
    caret_ = std::min(anchor_ + length, size);
}

void SimTextField::selectAll() { select(0, text_.length()); }

void SimTextField::insert(std::string_view text) { replace(selectionStart(), selectionEnd(), text); }

void SimTextField::eraseBackward() {
    if (selection()) {
        insert({});
    } else if (caret_ > 0) {
        replace(caret_ - 1, caret_, {});
    }
}

void SimTextField::eraseForward() {
    if (selection()) {
        insert({});
    } else if (caret_ < text_.length()) {
        replace(caret_, caret_ + 1, {});
    }
}

void SimTextField::eraseWordBackward() {
    if (selection()) {
        insert({});
    } else {
        replace(wordStartBefore(caret_), caret_, {});
    }
}

void SimTextField::move(Motion motion, bool extend) {
    // target() reads the selection, so the anchor may only move afterwards.
    caret_ = target(motion, extend);
    if (!extend) {
        anchor_ = caret_;
    }
}

std::size_t SimTextField::selectionStart() const { return std::min(anchor_, caret_); }

std::size_t SimTextField::selectionEnd() const { return std::max(anchor_, caret_); }

std::size_t SimTextField::wordStartBefore(std::size_t offset) const {
    // With "ab cd  " and offset 7, the first loop stops at 5 and the second at 3.
    while (offset > 0 && isWhiteSpace(text_.slice(offset - 1, offset))) {
        --offset;
    }
    while (offset > 0 && !isWhiteSpace(text_.slice(offset - 1, offset))) {
        --offset;
    }
    return offset;
}

std::size_t SimTextField::target(Motion motion, bool extend) const {
    // The collapse is the whole move: with 2 to 5 selected, left goes to 2 and right to 5.
    const bool collapses = !extend && selection().has_value();
    switch (motion) {
        case Motion::left:
            return collapses ? selectionStart() : (caret_ > 0 ? caret_ - 1 : 0);
        case Motion::right:
            return collapses ? selectionEnd() : std::min(caret_ + 1, text_.length());
        case Motion::start:
            return 0;
        case Motion::end:
            return text_.length();
        case Motion::wordLeft:
            return wordStartBefore(caret_);
    }
    return caret_;
}

void SimTextField::replace(std::size_t from, std::size_t to, std::string_view with) {
    // The count can be less than from plus the inserted characters: a combining mark put after "e"
    // at 1 joins it, and the caret stays at 1.
    setCaret(text_.replace(from, to, with));
}

}  // namespace tessora
