#pragma once

#include "platform/TrustService.h"
#include "platform/x11/X11KeyboardGrabs.h"

#include <string>

namespace tessora {

// Trust on X: the program may watch the keyboard when it can grab the typing keyboards.
// While it holds them that is plain; otherwise a grab is tried and let go at once (keys
// typed in that moment still pass through the backend). Why it fails is logged once per
// reason.
class X11Trust : public TrustService {
public:
    explicit X11Trust(X11KeyboardGrabs& grabs) : grabs_(grabs) {}

    bool isTrusted() const override;
    // X has no prompt: the grab is tried again and why it fails is logged.
    bool requestTrust() override;

private:
    bool tryGrab(bool logAlways) const;

    X11KeyboardGrabs& grabs_;
    mutable std::string lastReason_;
};

}  // namespace tessora
