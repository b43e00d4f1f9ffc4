#pragma once

#include "platform/EventPoster.h"
#include "platform/Workspace.h"
#include "platform/x11/X11EventRouter.h"

namespace tessora {

// Posting on X: a posted event takes its place in the router's line, passes the tap with
// its marker like the user's keys, and is typed after.
class X11EventPoster : public EventPoster {
public:
    X11EventPoster(X11EventRouter& router, const Workspace& workspace) : router_(router), workspace_(workspace) {}

    std::optional<KeyboardEvent> createKeyEvent(std::uint16_t keyCode, bool keyDown) override;
    void post(const KeyboardEvent& event) override { router_.enqueuePosted(event); }
    // The server takes XTest's keys in order, and applications read them in that order:
    // a correction goes as one burst.
    double keystrokeSpacing() const override { return 0; }

private:
    X11EventRouter& router_;
    const Workspace& workspace_;
};

}  // namespace tessora
