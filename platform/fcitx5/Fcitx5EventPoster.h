#pragma once

#include "platform/EventPoster.h"

namespace tessora {

class Clock;
class Fcitx5EventRouter;
class Fcitx5TextEditor;

// The keys the program hands back inside the framework (the user's keys it held, and its
// fences): each goes back through the tap and, let through, is typed into the field by the
// editor at once. Nothing is typed at a pace: an input method's edits reach the field in
// the order they are made.
class Fcitx5EventPoster : public EventPoster {
public:
    // Everything must outlive the poster.
    Fcitx5EventPoster(Fcitx5EventRouter& router, Fcitx5TextEditor& editor, Clock& clock)
        : router_(router), editor_(editor), clock_(clock) {}

    std::optional<KeyboardEvent> createKeyEvent(std::uint16_t keyCode, bool keyDown) override;
    void post(const KeyboardEvent& event) override;
    double keystrokeSpacing() const override { return 0; }

private:
    Fcitx5EventRouter& router_;
    Fcitx5TextEditor& editor_;
    Clock& clock_;
};

}  // namespace tessora
