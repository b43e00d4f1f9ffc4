#pragma once

#include "platform/TextEditor.h"
#include "support/ScheduledTask.h"

#include <deque>
#include <functional>

namespace tessora {

class SimApplications;
class SimInputMethodField;
class SimEventPoster;
class VirtualTime;

// Edits of the simulated desktop's focused field as the field's own operations: erasing
// before the caret, inserting at it, reading and replacing its selection; a field an input
// method edits gets the requests the Fcitx5 backend makes instead. One edit follows
// another, each taking the time the keys a person would press for it take (the poster's
// spacing before and after each key), so that the user's keys meet an edit under way; a
// change's key goes through the desktop's event queue after its text, as a key the program
// types.
class SimTextEditor : public TextEditor {
public:
    // Everything must outlive the editor.
    SimTextEditor(VirtualTime& time, SimApplications& applications, SimEventPoster& poster)
        : time_(time), applications_(applications), poster_(poster) {}

    void change(TextChange change, std::function<void()> done) override;
    void readSelection(std::function<void(std::optional<std::string>)> done) override;
    void replaceSelection(std::string text, std::function<void(bool)> done) override;
    void finishNow() override;

private:
    struct Operation {
        std::size_t keys = 0;                // the keys a person would press for it
        std::function<void()> perform;       // the field operation, which posts its completion
    };

    void enqueue(std::size_t keys, std::function<void()> perform);
    void startNext();
    void performNext();
    void apply(const TextChange& change);
    void request(SimInputMethodField& field, const TextChange& change);
    void press(const EditKey& key);

    VirtualTime& time_;
    SimApplications& applications_;
    SimEventPoster& poster_;
    std::deque<Operation> operations_;
    ScheduledTask underWay_;
};

}  // namespace tessora
