/*
 * Fills the simulated input sources from the checked layout choice and looks layouts up through
 * the provider that reads those sources.
 */
#include "cli/SimulatedKeyboard.h"

#include "cli/LayoutChoice.h"

namespace tessora {

std::unique_ptr<SimulatedKeyboard> SimulatedKeyboard::create(const CommandLine& line, std::string& error) {
    const auto choice = LayoutChoice::fromCommandLine(line, error);
    if (!choice) return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<SimulatedKeyboard> keyboard(new SimulatedKeyboard);
    for (const std::string& name : choice->names) keyboard->sources_.addLayout(name);
    // Comes after the loop, since the active layout is one of those just added.
    choice->makeActiveCurrent(keyboard->sources_);
    return keyboard;
}

std::optional<KeyboardInputSourceInfo> SimulatedKeyboard::layout(const std::string& name) {
    const std::string id = LayoutChoice::idOf(name);
    for (auto& info : provider_.selectableLayouts()) {
        if (info.id == id) return info;
    }
    return std::nullopt;
}

}  // namespace tessora
