#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tessora {

// Settings of the desktop that the program reads but does not own.
class SystemSettings {
public:
    virtual ~SystemSettings() = default;
    // The system's symbolic hotkeys as a property-list dictionary:
    // {"<id>": {"enabled": bool, "value": {"parameters": [unicode, keyCode, modifierFlags]}}}.
    // None when they cannot be read.
    virtual std::optional<nlohmann::json> symbolicHotkeys() const = 0;
    // The user's preferred languages, most preferred first (identifiers like "en-US").
    virtual std::vector<std::string> preferredLanguages() const = 0;
};

}  // namespace tessora
