/*
 * Edits a text held in grapheme offsets, with the selection lying between anchor and caret and
 * equal offsets meaning none. User edits take a snapshot with remember and then go through
 * replace, which changes the text and leaves both offsets after the new part. Motions are worked
 * out by target, which moving and erasing share. Snapshots serve undo, and a flag joins a run of
 * typed insertions into one step until a caret move, selection, erasure or undo ends it.
 */
#include "platform/sim/SimTextField.h"

#include "support/Unicode.h"

#include <algorithm>

namespace tessora {

namespace {

// Enough steps back for any test or session at the simulated keyboard, and a bound on
// the copies kept.
constexpr std::size_t undoSteps = 100;

bool isWhiteSpace(std::string_view character) {
    // The first code point decides for the whole cluster, so a letter with combining marks after
    // it still counts as a letter in the test below; an empty slice is neither.
    const std::u32string scalars = Unicode::scalars(character);
    return !scalars.empty() && Unicode::isWhiteSpace(scalars.front());
}

bool isAlphanumeric(std::string_view character) {
    const std::u32string scalars = Unicode::scalars(character);
    return !scalars.empty() && (Unicode::isLetter(scalars.front()) || Unicode::isNumber(scalars.front()));
}

}  // namespace

std::optional<SimTextSelection> SimTextField::selection() const {
    if (anchor_ == caret_) {
        return std::nullopt;
    }
    return SimTextSelection{selectionStart(), selectionEnd() - selectionStart()};
}

std::string SimTextField::selectedText() const { return std::string(text_.slice(selectionStart(), selectionEnd())); }

// Goes straight to replace, so no undo step is taken for it.
void SimTextField::setText(std::string text) { replace(0, text_.length(), text); }

void SimTextField::setCaret(std::size_t offset) {
    caret_ = std::min(offset, text_.length());
    anchor_ = caret_;
    typing_ = false;
}

void SimTextField::select(std::size_t start, std::size_t length) {
    const std::size_t size = text_.length();
    // Both ends are held to the text: in five characters, a start of 3 and a length of 10 select
    // from 3 to 5.
    anchor_ = std::min(start, size);
    caret_ = std::min(anchor_ + length, size);
    typing_ = false;
}

void SimTextField::selectAll() { select(0, text_.length()); }

void SimTextField::insert(std::string_view text) {
    // Must come before the replacement, as it copies the text as it still stands. Inserting over a
    // selection, or inserting nothing, is not typing and gets a step of its own.
    remember(!selection() && !text.empty());
    replace(selectionStart(), selectionEnd(), text);
}

void SimTextField::replaceBytes(std::size_t from, std::size_t to, std::string_view text) {
    const std::string& all = text_.text();
    to = std::min(to, all.size());
    from = std::min(from, to);
    const std::size_t first = characterAt(from);
    // The range widens to whole characters, the last being the one that holds byte to - 1. For "e"
    // with a two-byte combining accent, erasing bytes 1 to 3 takes in character 0 as a whole, and
    // the "e" kept from before the range is put back in its place.
    const std::size_t end = to == from ? first : characterAt(to - 1) + 1;
    const std::size_t firstByte = byteOffset(first);
    std::string replacement = all.substr(firstByte, from - firstByte);
    replacement += text;
    replacement += std::string_view(all).substr(to, byteOffset(end) - to);
    remember(false);
    replace(first, end, replacement);
}

void SimTextField::eraseBackward() { eraseTo(Motion::left); }

void SimTextField::eraseForward() { eraseTo(Motion::right); }

void SimTextField::eraseTo(Motion motion, Word word) {
    // A selection is erased whatever the motion, by inserting nothing over it.
    if (selection()) {
        insert({});
        return;
    }
    const std::size_t to = target(motion, false, word);
    // At the edge of the text the motion goes nowhere, and no empty undo step is kept.
    if (to != caret_) {
        remember(false);
        replace(std::min(caret_, to), std::max(caret_, to), {});
    }
}

void SimTextField::move(Motion motion, bool extend) {
    // The target is found before the anchor follows, since it depends on the selection that is
    // about to collapse.
    caret_ = target(motion, extend);
    if (!extend) {
        anchor_ = caret_;
    }
    typing_ = false;
}

bool SimTextField::undo() {
    if (undo_.empty()) {
        return false;
    }
    Snapshot last = std::move(undo_.back());
    undo_.pop_back();
    // The text goes back without a snapshot of its own, so a repeated undo steps further back and
    // there is no redo. The offsets follow the text because they are bounded by its new length.
    text_.replace(0, text_.length(), last.text);
    anchor_ = std::min(last.anchor, text_.length());
    caret_ = std::min(last.caret, text_.length());
    typing_ = false;
    return true;
}

std::size_t SimTextField::characterAt(std::size_t byte) const {
    std::size_t low = 0;
    std::size_t high = text_.length();
    while (low < high) {
        // Binary search for the last character starting at or before the byte. Rounding up
        // matters: with low 0 and high 1, rounding down would pick 0 again and the loop would not
        // end.
        const std::size_t middle = (low + high + 1) / 2;
        if (byteOffset(middle) <= byte) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

std::size_t SimTextField::selectionStart() const { return std::min(anchor_, caret_); }

std::size_t SimTextField::selectionEnd() const { return std::max(anchor_, caret_); }

bool SimTextField::isWordCharacter(std::size_t offset, Word word) const {
    const std::string_view character = text_.slice(offset, offset + 1);
    return word == Word::alphanumeric ? isAlphanumeric(character) : !isWhiteSpace(character);
}

std::size_t SimTextField::wordStartBefore(std::size_t offset, Word word) const {
    // Skips the gap first, then the word: in "one two" followed by two spaces, offset 9 goes back
    // to 7 and then to 4.
    while (offset > 0 && !isWordCharacter(offset - 1, word)) {
        --offset;
    }
    while (offset > 0 && isWordCharacter(offset - 1, word)) {
        --offset;
    }
    return offset;
}

std::size_t SimTextField::wordEndAfter(std::size_t offset) const {
    const std::size_t length = text_.length();
    while (offset < length && !isWordCharacter(offset, Word::betweenSpaces)) {
        ++offset;
    }
    while (offset < length && isWordCharacter(offset, Word::betweenSpaces)) {
        ++offset;
    }
    return offset;
}

std::size_t SimTextField::target(Motion motion, bool extend, Word word) const {
    // Just left and right heed this. With characters 2 to 5 selected they go to 2 and 5 without a
    // further step, while the other motions ignore the selection.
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
            return wordStartBefore(caret_, word);
        case Motion::wordRight:
            return wordEndAfter(caret_);
    }
    return caret_;
}

void SimTextField::replace(std::size_t from, std::size_t to, std::string_view with) {
    caret_ = text_.replace(from, to, with);
    anchor_ = caret_;
}

void SimTextField::remember(bool typing) {
    // Typing "a", "b", "c" keeps the snapshot taken before "a", so one undo removes the three.
    if (typing && typing_) {
        return;
    }
    // The oldest step makes room for the new one.
    if (undo_.size() == undoSteps) {
        undo_.pop_front();
    }
    undo_.push_back(Snapshot{text_.text(), anchor_, caret_});
    typing_ = typing;
}

}  // namespace tessora
