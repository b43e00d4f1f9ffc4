#pragma once

#include "platform/SystemSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

// Desktop settings of the simulated system; tests set them directly.
class SimSystemSettings : public SystemSettings {
public:
    std::optional<nlohmann::json> symbolicHotkeys() const override { return hotkeys_; }
    std::vector<std::string> preferredLanguages() const override { return languages_; }

    void setSymbolicHotkeys(std::optional<nlohmann::json> hotkeys) { hotkeys_ = std::move(hotkeys); }
    // Adds or replaces one hotkey entry in the shape the system stores.
    void setSymbolicHotkey(int id, bool enabled, std::int64_t keyCode, std::int64_t modifierFlags);
    void setPreferredLanguages(std::vector<std::string> languages) { languages_ = std::move(languages); }

private:
    std::optional<nlohmann::json> hotkeys_;
    std::vector<std::string> languages_;
};

}  // namespace tessora
