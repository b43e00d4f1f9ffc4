#pragma once

#include "platform/SecureInputService.h"

namespace tessora {

// Secure input on X: another client holds the keyboard grabbed, as password prompts do
// (popup menus do too, and are told apart). Which client holds a grab the server does not
// tell, so the holder stays unknown.
class X11SecureInput : public SecureInputService {
public:
    // The focus tracker tells of every grab that starts or ends.
    void grabChanged(bool grabbed) { engaged_ = grabbed; }

    bool isEngaged() const override { return engaged_; }
    std::optional<std::int64_t> holderPid() const override { return std::nullopt; }

private:
    bool engaged_ = false;
};

}  // namespace tessora
