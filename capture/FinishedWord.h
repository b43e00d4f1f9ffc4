#pragma once

#include "capture/TypedRun.h"
#include "capture/WordBoundary.h"
#include "layouts/KeyboardInputSourceInfo.h"

#include <optional>
#include <vector>
#include <string>

namespace tessora {

// A word the user has just finished, as every word rule sees it: what was typed, what
// finished it (the event monitor fills these in), and where (the hand-offs add that).
struct FinishedWord {
    // The word before the boundary; none when separators were typed after it, so that the
    // boundary ends them rather than the word.
    std::optional<std::string> word{};
    // The word and what was typed after it, as the field shows them before the boundary.
    std::string textBefore{};
    // The punctuation typed just before the word, with no space between ("@ in @Bcr).
    std::string opening{};
    WordBoundary boundary = WordBoundary::character(" ");
    // The front application's id; none when it has none.
    std::optional<std::string> application{};
    // The user asked for this application to be left alone.
    bool excluded = false;
    // The layout the word was typed in.
    std::optional<KeyboardInputSourceInfo> layout{};
    // The words of the run before it, oldest first.
    std::vector<TypedRun::Word> runBefore{};
};

}  // namespace tessora
