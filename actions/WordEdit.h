#pragma once

#include "layouts/KeyboardInputSourceInfo.h"

#include <functional>
#include <optional>
#include <string_view>

namespace tessora {

// An edit of the user's text that a finished word or the hotkey calls for. The event
// monitor runs it:
// it holds the user's keys meanwhile, performs it on a later turn of the main queue, and
// replays the held keys once it is done.
struct WordEdit {
    // Makes the edit; calls done once, when the field has it.
    std::function<void(std::function<void()> done)> perform;
    // The layout the edit switches to, for which the held keys are typed again.
    std::optional<KeyboardInputSourceInfo> remapLayout{};
    // Why the word being typed is forgotten once the edit runs; none keeps the word as the
    // hotkey left it.
    std::string_view reason{};
    // Makes what is left of the edit at once, once it has begun: the user's keys cannot
    // wait for its pace. None for an edit that has nothing left to do by then.
    std::function<void()> finishNow{};
};

}  // namespace tessora
