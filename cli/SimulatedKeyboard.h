#pragma once

#include "layouts/CharacterMapCache.h"
#include "layouts/LayoutConverter.h"
#include "layouts/LayoutProvider.h"
#include "layouts/SystemInputSourceProvider.h"
#include "platform/sim/SimInputSources.h"
#include "platform/sim/SimSystemSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

class CommandLine;

// The simulated keyboard layouts a command works on, set up from --layouts (XKB layout
// names, default us,ru) and --active (default the first of them).
class SimulatedKeyboard {
public:
    // None, with error set, for an unknown or repeated layout or an --active that is not
    // among the layouts.
    static std::unique_ptr<SimulatedKeyboard> create(const CommandLine& line, std::string& error);

    SystemInputSourceProvider& provider() { return provider_; }
    LayoutConverter& converter() { return converter_; }
    // The layout named by XKB name ("ru") or id ("xkb:ru").
    std::optional<KeyboardInputSourceInfo> layout(const std::string& name);

private:
    SimulatedKeyboard() = default;

    SimInputSources sources_;
    SimSystemSettings settings_;
    CharacterMapCache characterMaps_;
    SystemInputSourceProvider provider_{sources_, characterMaps_};
    LayoutConverter converter_{LayoutProvider{provider_, settings_}};
};

}  // namespace tessora
