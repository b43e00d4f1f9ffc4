/*
 * Prints one line for each selectable layout of the simulated keyboard, in the order its provider
 * returns them. Operands are refused before the keyboard is built, and a bad --layouts value ends
 * the command before anything is printed.
 */
#include "cli/LayoutsCommand.h"

#include "cli/CliErrors.h"
#include "cli/CommandLine.h"
#include "cli/SimulatedKeyboard.h"

#include <ostream>

namespace tessora {

int LayoutsCommand::run(const std::vector<std::string>& arguments, CommandIO io) {
    std::string error;
    const auto line = CommandLine::parse(arguments, {.valued = {"layouts"}, .flags = {}}, error);
    if (!line) return failWith(io.err, error);
    if (!line->operands().empty()) return failWith(io.err, "layouts takes no operands");
    const auto keyboard = SimulatedKeyboard::create(*line, error);
    if (!keyboard) return failWith(io.err, error);
    for (const auto& layout : keyboard->provider().selectableLayouts()) {
        io.out << layout.id << '\t' << layout.name << '\t' << layout.primaryLanguage << '\n';
    }
    return 0;
}

}  // namespace tessora
