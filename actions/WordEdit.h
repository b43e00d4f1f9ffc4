#pragma once

#include "layouts/KeyboardInputSourceInfo.h"

#include <functional>
#include <optional>
#include <string_view>

namespace tessora {

// An edit of the user's text that a finished word calls for. The event monitor runs it:
// it holds the user's keys meanwhile, performs it on a later turn of the main queue, and
// replays the held keys once it is done.
struct WordEdit {
    // Types the edit; calls done once, after its last keystroke.
    std::function<void(std::function<void()> done)> perform;
    // The layout the edit switches to, for which the held keys are typed again.
    std::optional<KeyboardInputSourceInfo> remapLayout{};
    // Why the word being typed is forgotten once the edit runs.
    std::string_view reason{};
    // Types what is left of the edit at once, once it has begun: the user's keys cannot
    // wait for its pace. None for an edit that has nothing left to type by then.
    std::function<void()> finishNow{};
};

}  // namespace tessora
