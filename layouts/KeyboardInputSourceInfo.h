#pragma once

#include "platform/InputSourceService.h"

#include <string>

namespace tessora {

// One keyboard input source. Layouts are the same exactly when their ids are equal.
struct KeyboardInputSourceInfo {
    std::string id;               // "unknown" when the system gives none
    std::string name;             // the localized name, else the id
    std::string primaryLanguage;  // the first language the source declares, else empty
    InputSourceHandle source;

    bool operator==(const KeyboardInputSourceInfo& other) const { return id == other.id; }
};

}  // namespace tessora
