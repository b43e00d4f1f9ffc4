/*
 * Turns the --layouts and --active options into a checked list of names and one active id. The
 * names are added one by one to a scratch SimInputSources, which serves to detect unknown and
 * repeated layouts and then to confirm the active one.
 */
#include "cli/LayoutChoice.h"

#include "cli/CommandLine.h"
#include "platform/sim/SimInputSources.h"

namespace tessora {

std::string LayoutChoice::idOf(const std::string& name) { return name.rfind("xkb:", 0) == 0 ? name : "xkb:" + name; }

std::optional<LayoutChoice> LayoutChoice::fromCommandLine(const CommandLine& line, std::string& error) {
    LayoutChoice choice{.names = CommandLine::listItems(line.value("layouts").value_or("us,ru")), .activeID = {}};
    if (choice.names.empty()) {
        error = "--layouts names no layout";
        return std::nullopt;
    }
    SimInputSources known;
    for (const std::string& name : choice.names) {
        // Ids are compared, not names, so "ru,xkb:ru" counts as a repeat.
        if (known.find(idOf(name))) {
            error = "layout '" + name + "' is listed twice";
            return std::nullopt;
        }
        if (!known.addLayout(name)) {
            error = "unknown layout '" + name + "'";
            return std::nullopt;
        }
    }
    // Taking the front relies on the check above that names is not empty.
    const std::string active = line.value("active").value_or(choice.names.front());
    choice.activeID = idOf(active);
    if (!known.find(choice.activeID)) {
        error = "--active layout '" + active + "' is not among --layouts";
        return std::nullopt;
    }
    return choice;
}

// Sources that lack the layout keep their current one.
void LayoutChoice::makeActiveCurrent(SimInputSources& sources) const {
    if (const auto active = sources.find(activeID)) sources.makeCurrent(*active);
}

}  // namespace tessora
