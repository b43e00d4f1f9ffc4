/*
 * Entry point of the command-line tool. It builds one object for each subcommand, matches the
 * first argument against their names and hands the remaining arguments and the three standard
 * streams to the one that matches, whose result becomes the exit status. The same list supplies
 * the usage lines of the help, so a command added to it can be both run and found there.
 */
#include "cli/CliErrors.h"
#include "cli/ConvertCommand.h"
#include "cli/DecideCommand.h"
#include "cli/LayoutsCommand.h"
#include "cli/PlaygroundCommand.h"
#include "cli/ScoreCommand.h"
#include "cli/SimulateCommand.h"

#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// The order here is the order of the usage lines and of the search by name, so if two commands
// shared a name the earlier one would run.
std::vector<std::unique_ptr<tessora::Command>> commands() {
    std::vector<std::unique_ptr<tessora::Command>> all;
    all.push_back(std::make_unique<tessora::LayoutsCommand>());
    all.push_back(std::make_unique<tessora::ConvertCommand>());
    all.push_back(std::make_unique<tessora::DecideCommand>());
    all.push_back(std::make_unique<tessora::ScoreCommand>());
    all.push_back(std::make_unique<tessora::SimulateCommand>());
    all.push_back(std::make_unique<tessora::PlaygroundCommand>());
    return all;
}

// The usage lines come from the commands, but the text after them is fixed and has to be edited by
// hand when an option, a default or a key name changes. The stream is a parameter because main
// prints the help either as an answer or as a complaint.
void printHelp(std::ostream& out, const std::vector<std::unique_ptr<tessora::Command>>& all) {
    out << "tessora-cli: Tessora's layouts, conversion and word judgement on a simulated keyboard.\n\nUsage:\n";
    for (const auto& command : all) out << "  tessora-cli " << command->usage() << '\n';
    // This text is streamed as it stands and not run through a formatter, so the doubled brace
    // near its end reaches the reader doubled, as it must be typed.
    out << "  tessora-cli --help\n\n"
           "--layouts takes XKB layout names (default us,ru), --active the active one (default the\n"
           "first). convert reads one text per line from standard input when no TEXT is given, decide\n"
           "one word per line when no WORD is given, and score too, printing a line a word (score,\n"
           "margin above the table's floor, whether it is spelled). decide and score judge with the\n"
           "tables of the resources folder, the system's Hunspell dictionaries and an empty learned\n"
           "dictionary, or a copy of the file --dictionary names; no file of the user's is written.\n\n"
           "simulate types KEYS into a text field of a simulated desktop with the whole program\n"
           "running and prints the field once everything has settled; several KEYS are joined with\n"
           "one space. --json prints the text, current layout, clipboard and front application as\n"
           "JSON, --log adds the log of the run with private values redacted. playground types each\n"
           "line of standard input into one field and shows the field and layout after it. --app\n"
           "brings an application with that id to the front, --exclude leaves applications alone,\n"
           "--rule adds an autoreplace rule; the last two may repeat. The keyboard switches layouts\n"
           "with the XKB option --grp (default grp:alt_shift_toggle); --caps-on starts with Caps\n"
           "Lock on.\n\n"
           "In KEYS every character is typed with the key that types it in the current layout, or\n"
           "with --keys-layout LAYOUT with the key that types it on LAYOUT, whatever layout is\n"
           "current (a person reading the key caps). In braces: {enter} {tab} {esc} {backspace}\n"
           "{delete} {left} {right} {up} {down} {home} {end} {space}; {alt} taps Alt, the hotkey\n"
           "(undo a fix, convert the last word or the selection), {alt2} taps it twice, {ralt}\n"
           "and {caps} tap Right Alt and Caps Lock, {fn} taps Fn; chords such as {alt+shift},\n"
           "{ctrl+c}, {ctrl+shift+v}, {ctrl+left}, {super+space} (of ctrl or control, shift, alt,\n"
           "super, ralt, caps, fn); {select-all} is {ctrl+a}; {click}, {wait:MS} (up to an hour),\n"
           "{secure-on} and {secure-off}. {{ types a brace. The field answers the editing keys of\n"
           "a GTK or Qt field, or of a shell's line where --app names a terminal.\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the first input or output on the standard streams. From here on, output
    // through C stdio would no longer keep its order with std::cout.
    std::ios::sync_with_stdio(false);
    const auto all = commands();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The emptiness test comes first because arguments[0] must not be read from an empty vector. A
    // bare call prints the help to standard error and exits with 2, while a request for help
    // prints to standard output and exits with 0. Only the first argument is looked at, so --help
    // after a command name goes to that command.
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        printHelp(arguments.empty() ? std::cerr : std::cout, all);
        return arguments.empty() ? 2 : 0;
    }
    for (const auto& command : all) {
        if (arguments[0] == command->name()) {
            // The command does not see its own name: for "convert --active ru abc" it receives
            // --active, ru and abc.
            return command->run({arguments.begin() + 1, arguments.end()}, {std::cin, std::cout, std::cerr});
        }
    }
    return tessora::failWith(std::cerr, "unknown command '" + arguments[0] + "' (see tessora-cli --help)");
}
