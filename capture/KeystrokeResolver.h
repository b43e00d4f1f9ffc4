#pragma once

#include "layouts/KeyboardInputSourceInfo.h"
#include "platform/KeyboardEvent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tessora {

class SystemInputSourceProvider;

// Which character a key-down types in the layout that is active now. The key code is read
// against the layout's key table; the character the event carries is only the fallback,
// since it may have been typed in another layout than the one now current.
class KeystrokeResolver {
public:
    explicit KeystrokeResolver(SystemInputSourceProvider& provider) : provider_(provider) {}

    // Usually one character; in the fallback the whole text the event carries, or none.
    // Read with the modifiers that choose the character: Shift, Caps Lock and the third
    // level (AltGr types text on Linux).
    std::optional<std::string> resolve(const KeyboardEvent& event);
    // As resolve, against this layout rather than the current one: for a key typed again
    // after a switch, whose own character is the old layout's.
    std::optional<std::string> resolveIn(const KeyboardEvent& event, const KeyboardInputSourceInfo& layout) const;
    std::optional<KeyboardInputSourceInfo> currentLayout();
    static std::optional<std::string> eventCharacter(const KeyboardEvent& event);

private:
    std::optional<std::string> translate(const KeyboardEvent& event, const KeyboardInputSourceInfo& layout) const;

    SystemInputSourceProvider& provider_;
    std::optional<KeyboardInputSourceInfo> cached_;
};

}  // namespace tessora
