#pragma once

#include "support/Clock.h"

namespace tessora {

// Real time from the steady clock.
class SystemClock : public Clock {
public:
    double now() const override;
    void sleep(double seconds) override;
};

}  // namespace tessora
