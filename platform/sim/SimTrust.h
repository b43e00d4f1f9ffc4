#pragma once

#include "platform/TrustService.h"

namespace tessora {

// The simulated system's trust: tests grant and revoke it, and count the requests.
class SimTrust : public TrustService {
public:
    bool isTrusted() const override { return trusted_; }
    bool requestTrust() override {
        ++requests_;
        return trusted_;
    }

    void setTrusted(bool trusted) { trusted_ = trusted; }
    int requests() const { return requests_; }

private:
    bool trusted_ = true;
    int requests_ = 0;
};

}  // namespace tessora
