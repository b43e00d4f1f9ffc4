#pragma once

#include "layouts/KeyboardInputSourceInfo.h"

#include <string>

namespace tessora {

// Converted text and the layout it belongs to, which the caller switches to.
struct ConversionResult {
    std::string text;
    KeyboardInputSourceInfo targetLayout;
};

}  // namespace tessora
