#pragma once

#include "core/KeyboardSide.h"
#include "platform/sim/SimDesktop.h"

namespace tessora {

// The program's keyboard side over a simulated desktop.
struct DesktopKeyboard : KeyboardSide {
    explicit DesktopKeyboard(SimDesktop& desktop)
        : KeyboardSide(desktop.inputSources()) {}
};

}  // namespace tessora
