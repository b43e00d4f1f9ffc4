#include "platform/x11/X11ClipboardSelection.h"

#include "platform/KeyCodes.h"
#include "platform/x11/X11ShortcutChords.h"
#include "support/Logger.h"

namespace tessora {

std::optional<std::uint64_t> X11ClipboardSelection::frontChord() const {
    const auto front = c_.workspace.frontApplication();
    return X11ShortcutChords::clipboardChord(front ? front->id : std::string());
}

// The clipboard is saved before anything of the exchange touches it.
bool X11ClipboardSelection::begin() {
    if (busy_) return false;
    busy_ = true;
    saved_ = c_.clipboard.items();
    return true;
}

// The program takes the clipboard first: whatever the application puts there after the
// copy is the selection, also when the selection had been copied already and the copy
// leaves the text as it was. Emptied instead, the clipboard would be filled again at once
// by a manager that keeps it from staying empty, with the text it held.
void X11ClipboardSelection::read(std::function<void(std::optional<std::string>)> done) {
    const auto chord = frontChord();
    if (!chord || !begin()) {
        if (!chord) logger().notice("x11: the application in front has no copy chord");
        c_.queue.post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    if (!c_.clipboard.write({{{awaitedCopyType, ""}}})) c_.clipboard.clear();
    c_.keys.play({SyntheticStep::press(KeyCode::c, *chord)},
                 [this, done = std::move(done)]() mutable { pollForCopy(std::move(done)); });
}

void X11ClipboardSelection::pollForCopy(std::function<void(std::optional<std::string>)> done) {
    polls_ = 0;
    wait_ = c_.queue.runEvery(poll, [this, done = std::move(done)] {
        auto answer = copied();
        const bool timedOut = ++polls_ * poll >= copyWait;
        if (!answer && !timedOut) return;
        if (!answer || !*answer) logger().debug("x11: no text was copied, so none is selected");
        const auto tell = done;  // the timer that holds done goes with the exchange
        giveBack();
        tell(answer ? std::move(*answer) : std::nullopt);
    });
}

// The text is asked for first, so that the application's other formats are read only when
// it copied no text at all.
std::optional<std::optional<std::string>> X11ClipboardSelection::copied() const {
    if (auto text = c_.clipboard.string(); text && !text->empty()) return std::optional<std::string>(std::move(text));
    const auto items = c_.clipboard.items();
    if (items.empty() || items.front().count(awaitedCopyType) != 0) return std::nullopt;
    return std::optional<std::string>();
}

void X11ClipboardSelection::replace(std::string text, std::function<void(bool)> done) {
    const auto chord = frontChord();
    if (!chord || !begin()) {
        if (!chord) logger().notice("x11: the application in front has no paste chord");
        c_.queue.post([done = std::move(done)] { done(false); });
        return;
    }
    // A clipboard that refused the text still holds what it held.
    if (!c_.clipboard.setString(text)) {
        logger().error("x11: the clipboard refused the converted text");
        end();
        c_.queue.post([done = std::move(done)] { done(false); });
        return;
    }
    const auto readsBefore = c_.clipboard.timesRead();
    c_.keys.play({SyntheticStep::press(KeyCode::v, *chord)}, [this, readsBefore, done = std::move(done)]() mutable {
        waitForPaste(readsBefore, std::move(done));
    });
}

// Given back before the application has read it, the clipboard would paste what it held
// before. A read may also be a clipboard manager's, which reads whatever the clipboard is
// given: so the wait is never shorter than where no reads are told.
void X11ClipboardSelection::waitForPaste(std::optional<std::uint64_t> readsBefore, std::function<void(bool)> done) {
    if (!readsBefore) {
        wait_ = c_.queue.runAfter(pasteWait, [this, done = std::move(done)] { finishPaste(true, done); });
        return;
    }
    polls_ = 0;
    readAtPoll_.reset();
    wait_ = c_.queue.runEvery(poll, [this, readsBefore, done = std::move(done)] {
        const int polls = ++polls_;
        if (!readAtPoll_ && c_.clipboard.timesRead().value_or(0) > *readsBefore) readAtPoll_ = polls;
        const bool settled = readAtPoll_ && polls * poll >= pasteWait && (polls - *readAtPoll_) * poll >= pasteSettle;
        if (settled) {
            finishPaste(true, done);
        } else if (polls * poll >= pasteDeadline) {
            logger().notice("x11: the application in front did not paste");
            finishPaste(false, done);
        }
    });
}

void X11ClipboardSelection::finishPaste(bool read, std::function<void(bool)> done) {
    giveBack();
    done(read);
}

void X11ClipboardSelection::giveBack() {
    c_.clipboard.clear();
    if (!saved_.empty() && !c_.clipboard.write(saved_)) logger().error("x11: the clipboard could not be given back");
    end();
}

void X11ClipboardSelection::end() {
    saved_.clear();
    wait_.reset();
    busy_ = false;
}

}  // namespace tessora
