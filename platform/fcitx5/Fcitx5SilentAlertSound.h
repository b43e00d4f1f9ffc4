#pragma once

#include "platform/AlertSound.h"

namespace tessora {

// The framework has no sound of its own to make: a conversion that cannot be done leaves
// the text as it is, and that is the only sign.
class Fcitx5SilentAlertSound : public AlertSound {
public:
    void beep() override {}
};

}  // namespace tessora
