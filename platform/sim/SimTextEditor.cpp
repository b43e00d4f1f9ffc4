/*
 * Queues edits of the front application's field and performs them one at a time, each after a
 * delay in virtual time. The public calls wrap their work in closures; a timer runs the one at the
 * head of the queue and then starts the next. The field is looked up when an operation runs, not
 * when it is asked for, so an edit lands in whatever is in front by then. Completions are posted
 * instead of being called from inside the operation.
 */
#include "platform/sim/SimTextEditor.h"

#include "platform/KeyCodes.h"
#include "platform/KeyboardEvent.h"
#include "platform/sim/SimApplications.h"
#include "platform/sim/SimEventPoster.h"
#include "support/Unicode.h"
#include "support/VirtualTime.h"

namespace tessora {

void SimTextEditor::change(TextChange change, std::function<void()> done) {
    // Counted before the change is moved into the closure below. Erasing "ab", inserting "xyz" and
    // a key to follow make 2 + 3 + 1 = 6 keys.
    const std::size_t keys =
        Unicode::graphemeCount(change.erased) + Unicode::graphemeCount(change.inserted) + (change.then ? 1 : 0);
    enqueue(keys, [this, change = std::move(change), done = std::move(done)]() mutable {
        apply(change);
        time_.post(std::move(done));
    });
}

// As the copy chord would, it takes a key.
void SimTextEditor::readSelection(std::function<void(std::optional<std::string>)> done) {
    enqueue(1, [this, done = std::move(done)]() mutable {
        const SimTextField& field = applications_.frontField();
        std::optional<std::string> selected;
        if (field.selection()) selected = field.selectedText();
        time_.post([done = std::move(done), selected = std::move(selected)] { done(selected); });
    });
}

void SimTextEditor::replaceSelection(std::string text, std::function<void(bool)> done) {
    enqueue(1, [this, text = std::move(text), done = std::move(done)]() mutable {
        SimTextField& field = applications_.frontField();
        // Noted before the edit, which may end the selection; with nothing selected the field
        // stays as it is and the caller hears false.
        const bool selected = field.selection().has_value();
        if (SimInputMethodField* requests = applications_.frontInputMethod(); selected && requests) {
            requests->commitString(text);
        } else if (selected) {
            field.insert(text);
        }
        time_.post([done = std::move(done), selected] { done(selected); });
    });
}

void SimTextEditor::finishNow() {
    // Lets go of the timed step, then performs what is queued in order and without delay. The
    // callers' completions are still posted, so they have not run because of this loop alone.
    underWay_ = {};
    while (!operations_.empty()) performNext();
}

void SimTextEditor::enqueue(std::size_t keys, std::function<void()> perform) {
    operations_.push_back(Operation{keys, std::move(perform)});
    // A longer queue already has a step under way, whose timer starts the next one when it is
    // done.
    if (operations_.size() == 1) startNext();
}

void SimTextEditor::startNext() {
    if (operations_.empty()) return;
    // The spacing counts twice for a key, before and after it: at 0.01 a change of three keys
    // takes 0.06.
    const double duration = 2 * poster_.keystrokeSpacing() * static_cast<double>(operations_.front().keys);
    underWay_ = time_.runAfter(duration, [this] {
        performNext();
        startNext();
    });
}

void SimTextEditor::performNext() {
    // Moved out and popped before it runs, so the closure lives in this local whatever happens to
    // the queue meanwhile.
    Operation operation = std::move(operations_.front());
    operations_.pop_front();
    operation.perform();
}

// A selection after the caret, such as a completion the field offers, goes with the text
// before it.
void SimTextEditor::apply(const TextChange& change) {
    if (SimInputMethodField* requests = applications_.frontInputMethod()) {
        request(*requests, change);
        // The key is forwarded through the input method after the requests, as fcitx5 does,
        // and reaches the application once they are applied.
        if (change.then) time_.post([this, key = *change.then] { press(key); });
        return;
    }
    SimTextField& field = applications_.frontField();
    // Without this the first backward erase would be spent on the selection, and one character of
    // the erased text would stay.
    if (field.selection()) field.eraseForward();
    for (std::size_t erased = Unicode::graphemeCount(change.erased); erased > 0; --erased) field.eraseBackward();
    if (!change.inserted.empty()) field.insert(change.inserted);
    if (change.then) press(*change.then);
}

// One delete of all the erased text, in code points, and one commit, as the Fcitx5
// backend edits; a BackSpace a character where the field reports no surrounding text.
void SimTextEditor::request(SimInputMethodField& field, const TextChange& change) {
    if (!change.erased.empty()) {
        if (const auto surrounding = field.surroundingText()) {
            const std::size_t before = Unicode::scalars(change.erased).size();
            // The delete starts before the cursor and must reach over a selection that follows it.
            // With the cursor at 5, the anchor at 8 and two code points to erase, it starts at -2
            // and covers 2 + 3 = 5; an anchor before the cursor adds nothing.
            const std::size_t selectedAfter =
                surrounding->anchor > surrounding->cursor ? surrounding->anchor - surrounding->cursor : 0;
            field.deleteSurroundingText(-static_cast<int>(before), before + selectedAfter);
        } else {
            for (std::size_t erased = Unicode::graphemeCount(change.erased); erased > 0; --erased) {
                press(EditKey{KeyCode::backspace, 0});
            }
        }
    }
    if (!change.inserted.empty()) field.commitString(change.inserted);
}

void SimTextEditor::press(const EditKey& key) {
    // Down, then up, both with the key's modifiers and the marker of synthetic events; if no event
    // can be made, the rest of the press is dropped.
    for (const bool down : {true, false}) {
        auto event = poster_.createKeyEvent(key.keyCode, down);
        if (!event) return;
        event->flags = key.modifiers;
        event->marker = syntheticMarker;
        poster_.post(*event);
    }
}

}  // namespace tessora
