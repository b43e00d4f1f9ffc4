#pragma once

#include "platform/AlertSound.h"

namespace tessora {

// The desktop's bell through Qt: on X the server's bell, which desktops play as their
// alert sound (a silent request under Xvfb, which tests can still observe).
class QtAlertSound : public AlertSound {
public:
    void beep() override;
};

}  // namespace tessora
