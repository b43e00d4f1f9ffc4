#pragma once

#include "platform/KeyboardAccessService.h"
#include "platform/x11/X11KeyboardGrabs.h"

#include <string>

namespace tessora {

// Keyboard access on X: the program may watch the keyboard when it can grab the typing keyboards.
// While it holds them that is plain; otherwise a grab is tried and let go at once (keys
// typed in that moment still pass through the backend). Why it fails is logged once per
// reason.
class X11KeyboardAccess : public KeyboardAccessService {
public:
    explicit X11KeyboardAccess(X11KeyboardGrabs& grabs) : grabs_(grabs) {}

    bool hasAccess() const override;
    // X has no prompt: the grab is tried again and why it fails is logged.
    bool requestAccess() override;

private:
    bool tryGrab(bool logAlways) const;

    X11KeyboardGrabs& grabs_;
    mutable std::string lastReason_;
};

}  // namespace tessora
