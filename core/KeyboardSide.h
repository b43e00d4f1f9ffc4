#pragma once

#include "actions/KeySimulator.h"
#include "capture/KeystrokeResolver.h"
#include "layouts/CharacterMapCache.h"
#include "layouts/SystemInputSourceProvider.h"

namespace tessora {

// The program's keyboard side over a desktop's ports: the key simulator that posts into
// it, its layouts with their character maps, and the resolution of key-downs to text.
struct KeyboardSide {
    KeyboardSide(EventPoster& poster, Clock& clock, MainQueue& queue, InputSourceService& sources)
        : keys(poster, clock, queue), inputSources(sources, characterMaps), resolver(inputSources) {}

    KeySimulator keys;
    CharacterMapCache characterMaps;
    SystemInputSourceProvider inputSources;
    KeystrokeResolver resolver;
};

}  // namespace tessora
