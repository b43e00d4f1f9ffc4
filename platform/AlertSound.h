#pragma once

namespace tessora {

// The desktop's alert sound: what the user hears when the hotkey finds nothing to convert.
class AlertSound {
public:
    virtual ~AlertSound() = default;
    virtual void beep() = 0;
};

}  // namespace tessora
