#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessora {

// Settings of the desktop that the program reads but does not own.
class SystemSettings {
public:
    virtual ~SystemSettings() = default;
    // Whether the key pressed with exactly these modifiers (EventFlag) is the keyboard's
    // own layout switch. A modifier key with no modifiers asks about the key alone.
    virtual bool switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const = 0;
    // The user's preferred languages, most preferred first (identifiers like "en-US").
    virtual std::vector<std::string> preferredLanguages() const = 0;
};

}  // namespace tessora
