#pragma once

#include "platform/SecureInputService.h"

namespace tessora {

// Secure input of the simulated system, engaged and released by tests.
class SimSecureInput : public SecureInputService {
public:
    bool isEngaged() const override { return holder_.has_value(); }
    std::optional<std::int64_t> holderPid() const override { return holder_; }

    void engage(std::int64_t pid) { holder_ = pid; }
    void release() { holder_.reset(); }

private:
    std::optional<std::int64_t> holder_;
};

}  // namespace tessora
