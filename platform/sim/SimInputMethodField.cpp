/*
 * Turns an input method's requests into edits of the text field. Both kinds of request pass
 * through enqueue, which gathers them and posts one applyBatch for the lot; that decides by the
 * quirks which of them count and applies these one after another, so each delete is measured from
 * the caret as the edit before it left it. Positions come in three units, the field's characters,
 * code points and bytes, and are converted here.
 */
#include "platform/sim/SimInputMethodField.h"

#include "platform/sim/SimTextField.h"
#include "support/MainQueue.h"

#include <algorithm>
#include <ranges>

namespace tessora {

namespace {

// UTF-8 continuation bytes have 10 as their top bits. In "é" (C3 A9) only C3 passes, so codePoints
// counts one.
bool startsCodePoint(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::size_t codePoints(std::string_view text) { return static_cast<std::size_t>(std::ranges::count_if(text, startsCodePoint)); }

}  // namespace

std::optional<SimSurroundingText> SimInputMethodField::surroundingText() const {
    if (!quirks_.reportsSurroundingText) {
        return std::nullopt;
    }
    const std::string& text = field_.text();
    // A character can hold several code points: after an "e" with a combining accent, character
    // position 1 is reported as 2.
    const auto at = [&](std::size_t character) {
        return codePoints(std::string_view(text).substr(0, field_.byteOffset(character)));
    };
    const auto selection = field_.selection();
    // The anchor is the selection's end away from the caret: for start 2 and length 3 it is 5 with
    // the caret at 2, and 2 with the caret at 5.
    const std::size_t anchor = !selection                              ? field_.caret()
                               : field_.caret() == selection->start ? selection->start + selection->length
                                                                      : selection->start;
    return SimSurroundingText{text, at(field_.caret()), at(anchor)};
}

void SimInputMethodField::deleteSurroundingText(int offset, std::size_t length) {
    enqueue(Request{true, offset, length});
}

void SimInputMethodField::commitString(std::string text) { enqueue(Request{false, 0, 0, std::move(text)}); }

void SimInputMethodField::enqueue(Request request) {
    batch_.push_back(std::move(request));
    // Only the first request of a batch posts a turn; later ones join it. The posted call holds a
    // bare this, so the object must live until it has run.
    if (batch_.size() == 1) {
        queue_.post([this] { applyBatch(); });
    }
}

void SimInputMethodField::applyBatch() {
    // The batch is taken out before anything is applied, so a request made meanwhile starts a new
    // batch and posts its own turn.
    std::vector<Request> batch = std::move(batch_);
    batch_.clear();
    if (!quirks_.keepsOneDeleteAndLastCommit) {
        for (const auto& request : batch) apply(request);
        return;
    }
    const auto isDelete = [](const Request& request) { return request.isDelete; };
    // The first delete goes before the last commit, whatever order they came in.
    if (const auto firstDelete = std::ranges::find_if(batch, isDelete); firstDelete != batch.end()) {
        apply(*firstDelete);
    }
    const auto commits = batch | std::views::reverse;
    if (const auto lastCommit = std::ranges::find_if_not(commits, isDelete); lastCommit != commits.end()) {
        apply(*lastCommit);
    }
}

void SimInputMethodField::apply(const Request& request) {
    if (request.isDelete) {
        applyDelete(request.offset, request.length);
    } else {
        field_.insert(request.text);
    }
}

// A delete covering part of a character in bytes leaves that character, as Qt does.
void SimInputMethodField::applyDelete(int offset, std::size_t length) {
    if (!quirks_.reportsSurroundingText) {
        return;
    }
    // Both ends are measured from the same caret before anything is erased: in ASCII text with the
    // caret at byte 5, offset -3 and length 2 give bytes 2 to 4.
    std::size_t from = byteFromCaret(offset);
    std::size_t to = byteFromCaret(offset + static_cast<int>(length));
    const std::string& text = field_.text();
    while (from < to && !startsCodePoint(text[from])) ++from;
    while (to > from && to < text.size() && !startsCodePoint(text[to])) --to;
    // Trimming can leave nothing: one byte deleted before a caret that follows "é" covers only its
    // second byte, so the field is not touched.
    if (from < to) {
        field_.replaceBytes(from, to, {});
    }
}

std::size_t SimInputMethodField::byteFromCaret(int units) const {
    const std::string& text = field_.text();
    std::size_t byte = field_.byteOffset(field_.caret());
    if (quirks_.deleteUnit == SimInputMethodQuirks::Unit::bytes) {
        const auto moved = static_cast<long long>(byte) + units;
        return static_cast<std::size_t>(std::clamp<long long>(moved, 0, static_cast<long long>(text.size())));
    }
    // Each step crosses one whole code point: from byte 3 at the end of "aé", -1 lands on byte 1.
    // Steps beyond either end of the text are ignored.
    for (; units < 0 && byte > 0; ++units) {
        do --byte;
        while (byte > 0 && !startsCodePoint(text[byte]));
    }
    for (; units > 0 && byte < text.size(); --units) {
        do ++byte;
        while (byte < text.size() && !startsCodePoint(text[byte]));
    }
    return byte;
}

}  // namespace tessora
