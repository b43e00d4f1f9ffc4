#pragma once

#include "platform/SecureInputService.h"

namespace tessora {

// Secure input of the simulated system, engaged and released by tests.
class SimSecureInput : public SecureInputService {
public:
    bool isEngaged() const override { return engaged_; }

    void engage() { engaged_ = true; }
    void release() { engaged_ = false; }

private:
    bool engaged_ = false;
};

}  // namespace tessora
