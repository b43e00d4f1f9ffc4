#pragma once

#include "layouts/KeyboardInputSourceInfo.h"

#include <string>

namespace tessora {

// A finished word typed in the wrong layout, and what to turn it into.
struct AutoSwitchDecision {
    std::string original;                  // the word as typed
    std::string converted;                 // the same keys in the target layout, trailing punctuation restored
    KeyboardInputSourceInfo sourceLayout;  // active while the word was typed
    KeyboardInputSourceInfo targetLayout;  // to switch to; converted is in it
    // What moves along from before it: the words of the run just before it, each with the
    // spaces typed after it, or the opening quote typed just before it; as typed and as
    // converted, empty when nothing does.
    std::string precedingOriginal{};
    std::string precedingConverted{};

    bool operator==(const AutoSwitchDecision&) const = default;
};

}  // namespace tessora
