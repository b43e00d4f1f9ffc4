#pragma once

#include "platform/AlertSound.h"

namespace tessora {

// A silent alert sound that remembers how often it was played.
class SimAlertSound : public AlertSound {
public:
    void beep() override;
    int beeps() const { return beeps_; }

private:
    int beeps_ = 0;
};

}  // namespace tessora
