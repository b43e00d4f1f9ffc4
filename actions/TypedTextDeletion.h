#pragma once

#include "actions/SyntheticStep.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tessora {

class Accessibility;
class Workspace;

// How to erase what the user just typed in the application in front: plain backspaces in
// most, Control+Backspace while Spotlight is open, and in the few applications known to
// need it a Shift+Left selection removed with one backspace. A selection in
// the focused element goes first, with one forward delete. Posts nothing itself.
class TypedTextDeletion {
public:
    static constexpr std::string_view spotlightOwner = "Spotlight";
    static constexpr std::array<std::string_view, 1> selectAndDeleteApplications{"com.microsoft.onenote.mac"};

    // The collaborators must outlive this.
    TypedTextDeletion(const Accessibility& accessibility, const Workspace& workspace)
        : accessibility_(accessibility), workspace_(workspace) {}

    // Key presses that erase the last count characters before the caret; none for 0.
    std::vector<SyntheticStep> deleteTypedText(std::size_t count) const;
    bool isSpotlightActive() const;
    // 0 when nothing is selected or the focused element cannot tell.
    std::size_t selectedTextLength() const;

private:
    const Accessibility& accessibility_;
    const Workspace& workspace_;
};

}  // namespace tessora
