#pragma once

#include "platform/KeyboardAccessService.h"

namespace tessora {

// The simulated system's keyboard access: tests grant and revoke it, and count the requests.
class SimKeyboardAccess : public KeyboardAccessService {
public:
    bool hasAccess() const override { return granted_; }
    bool requestAccess() override {
        ++requests_;
        return granted_;
    }

    void setAccess(bool granted) { granted_ = granted; }
    int requests() const { return requests_; }

private:
    bool granted_ = true;
    int requests_ = 0;
};

}  // namespace tessora
