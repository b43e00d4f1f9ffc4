#pragma once

#include "actions/KeySimulator.h"
#include "capture/KeystrokeResolver.h"
#include "layouts/CharacterMapCache.h"
#include "layouts/SystemInputSourceProvider.h"
#include "platform/sim/SimDesktop.h"

namespace tessora {

// The program's keyboard side over a simulated desktop: the key simulator that posts into
// it, its layouts with their character maps, and the resolution of key-downs to text.
struct DesktopKeyboard {
    explicit DesktopKeyboard(SimDesktop& desktop)
        : keys(desktop.poster(), desktop.time(), desktop.time()),
          inputSources(desktop.inputSources(), desktop.settings(), keys, characterMaps),
          resolver(inputSources) {}

    KeySimulator keys;
    CharacterMapCache characterMaps;
    SystemInputSourceProvider inputSources;
    KeystrokeResolver resolver;
};

}  // namespace tessora
