#pragma once

#include "layouts/KeyboardLayoutPair.h"

#include <optional>
#include <string>

namespace tessora {

// The pair chosen for one conversion; built for it and dropped after.
struct KeyboardLayoutSelection {
    KeyboardLayoutPair pair;
    std::optional<std::string> sourceAID;
    std::optional<std::string> sourceBID;
};

}  // namespace tessora
