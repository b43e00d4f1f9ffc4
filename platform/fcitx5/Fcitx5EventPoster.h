#pragma once

#include "platform/EventPoster.h"

namespace tessora {

class Clock;
class Fcitx5EventRouter;
class Fcitx5FieldEditor;

// The program's keys inside the framework: each goes back through the tap and, let
// through, is done to the field by the editor at once. Nothing is typed at a pace: an
// input method's edits reach the field in the order they are made.
class Fcitx5EventPoster : public EventPoster {
public:
    // Everything must outlive the poster.
    Fcitx5EventPoster(Fcitx5EventRouter& router, Fcitx5FieldEditor& editor, Clock& clock)
        : router_(router), editor_(editor), clock_(clock) {}

    std::optional<KeyboardEvent> createKeyEvent(std::uint16_t keyCode, bool keyDown) override;
    void post(const KeyboardEvent& event) override;
    double keystrokeSpacing() const override { return 0; }

private:
    Fcitx5EventRouter& router_;
    Fcitx5FieldEditor& editor_;
    Clock& clock_;
};

}  // namespace tessora
