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

    // Usually one character; in the fallback whatever the event carries (up to 32 UTF-16
    // units), or none.
    std::optional<std::string> resolve(const KeyboardEvent& event);
    std::optional<KeyboardInputSourceInfo> currentLayout();
    static std::optional<std::string> eventCharacter(const KeyboardEvent& event);

private:
    // Each key-down is resolved twice (word buffer, boundary detection): the second time
    // is a comparison.
    struct Resolution {
        std::int64_t keyCode = 0;
        std::uint64_t stamp = 0;
        std::uint64_t flags = 0;
        std::optional<std::string> character;
    };

    std::optional<std::string> translate(const KeyboardEvent& event);
    void reportDisagreement(const KeyboardEvent& event, const std::string& translated);

    SystemInputSourceProvider& provider_;
    std::optional<KeyboardInputSourceInfo> cached_;
    std::optional<Resolution> lastResolved_;
    bool disagreementReported_ = false;
};

}  // namespace tessora
