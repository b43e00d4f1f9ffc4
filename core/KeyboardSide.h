#pragma once

#include "capture/KeystrokeResolver.h"
#include "layouts/CharacterMapCache.h"
#include "layouts/SystemInputSourceProvider.h"

namespace tessora {

// The program's keyboard side over a desktop's input sources: its layouts with their
// character maps, and the resolution of key-downs to text.
struct KeyboardSide {
    explicit KeyboardSide(InputSourceService& sources) : inputSources(sources, characterMaps), resolver(inputSources) {}

    CharacterMapCache characterMaps;
    SystemInputSourceProvider inputSources;
    KeystrokeResolver resolver;
};

}  // namespace tessora
