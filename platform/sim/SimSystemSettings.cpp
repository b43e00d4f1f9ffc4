#include "platform/sim/SimSystemSettings.h"

#include <string>

namespace tessora {

namespace {

// The system stores no character for these hotkeys; 65535 stands in for "none".
constexpr std::int64_t noCharacter = 65535;

}  // namespace

void SimSystemSettings::setSymbolicHotkey(int id, bool enabled, std::int64_t keyCode, std::int64_t modifierFlags) {
    if (!hotkeys_ || !hotkeys_->is_object()) {
        hotkeys_ = nlohmann::json::object();
    }
    (*hotkeys_)[std::to_string(id)] = {
        {"enabled", enabled},
        {"value", {{"parameters", {noCharacter, keyCode, modifierFlags}}, {"type", "standard"}}},
    };
}

}  // namespace tessora
