#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessora {

class CommandLine;
class SimInputSources;

// The layouts a command simulates, from --layouts (XKB layout names, default us,ru) and
// --active (default the first of them), checked against what XKB knows.
struct LayoutChoice {
    // None, with error set, for an unknown or repeated layout or an --active that is not
    // among the layouts.
    static std::optional<LayoutChoice> fromCommandLine(const CommandLine& line, std::string& error);
    // "ru" and "xkb:ru" both name the layout with id "xkb:ru".
    static std::string idOf(const std::string& name);

    // Makes the active layout current among sources that have the layouts.
    void makeActiveCurrent(SimInputSources& sources) const;

    std::vector<std::string> names;
    std::string activeID;
};

}  // namespace tessora
