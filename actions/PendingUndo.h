#pragma once

#include "layouts/KeyboardInputSourceInfo.h"

#include <optional>
#include <string>

namespace tessora {

// The last automatic edit, while the hotkey can still take it back.
struct PendingUndo {
    std::string original{};     // the text the edit erased, as the user typed it
    std::string replacement{};  // the text typed in its place, without the boundary
    std::string delimiter{};    // the boundary character typed after the replacement
    // The layout to return to; none for autoreplace and punctuation edits.
    std::optional<KeyboardInputSourceInfo> sourceLayout{};
    bool operator==(const PendingUndo&) const = default;
};

}  // namespace tessora
