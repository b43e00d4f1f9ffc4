#include "cli/CliErrors.h"
#include "cli/ConvertCommand.h"
#include "cli/DecideCommand.h"
#include "cli/LayoutsCommand.h"
#include "cli/ScoreCommand.h"

#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

namespace {

std::vector<std::unique_ptr<tessora::Command>> commands() {
    std::vector<std::unique_ptr<tessora::Command>> all;
    all.push_back(std::make_unique<tessora::LayoutsCommand>());
    all.push_back(std::make_unique<tessora::ConvertCommand>());
    all.push_back(std::make_unique<tessora::DecideCommand>());
    all.push_back(std::make_unique<tessora::ScoreCommand>());
    return all;
}

void printHelp(std::ostream& out, const std::vector<std::unique_ptr<tessora::Command>>& all) {
    out << "tessora-cli: Tessora's layouts, conversion and word judgement on a simulated keyboard.\n\nUsage:\n";
    for (const auto& command : all) out << "  tessora-cli " << command->usage() << '\n';
    out << "  tessora-cli --help\n\n"
           "--layouts takes XKB layout names (default us,ru), --active the active one (default the\n"
           "first). convert reads one text per line from standard input when no TEXT is given, decide\n"
           "one word per line when no WORD is given. decide and score judge with the tables of the\n"
           "resources folder, the system's Hunspell dictionaries and an empty learned dictionary, or\n"
           "a copy of the file --dictionary names; no file of the user's is written.\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const auto all = commands();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        printHelp(arguments.empty() ? std::cerr : std::cout, all);
        return arguments.empty() ? 2 : 0;
    }
    for (const auto& command : all) {
        if (arguments[0] == command->name()) {
            return command->run({arguments.begin() + 1, arguments.end()}, {std::cin, std::cout, std::cerr});
        }
    }
    return tessora::failWith(std::cerr, "unknown command '" + arguments[0] + "' (see tessora-cli --help)");
}
