/*
 * Runs a read, type and show loop over a single simulated program. The options are checked first,
 * and a mistake there ends the command; after that a bad line costs only its own error message.
 * The desktop and the player are created once, before the loop, so the field, the layout and
 * everything else carry over from one line to the next.
 */
#include "cli/PlaygroundCommand.h"

#include "cli/CliErrors.h"
#include "cli/KeyScriptPlayer.h"
#include "cli/SimulationOptions.h"
#include "layouts/LayoutProvider.h"
#include "testing/SimulatedTessora.h"

#include <istream>
#include <ostream>

namespace tessora {

namespace {

constexpr const char* greeting =
    "Each line is typed into a text field with Tessora running, without its line break: {enter} types Return.\n"
    "{alt} taps Alt to undo a fix or convert the last word; tessora-cli --help lists all keys. Ctrl+D ends.\n";
constexpr const char* prompt = "> ";

// Quoted, with line breaks drawn, so that trailing spaces and Returns show.
std::string shown(const std::string& text) {
    std::string drawn = "\"";
    for (const char character : text) {
        if (character == '\n') {
            drawn += "⏎";
        } else {
            drawn += character;
        }
    }
    return drawn + '"';
}

// The layout line is left out when no current layout can be told.
void showState(std::ostream& out, SimulatedTessora& tessora) {
    out << "field: " << shown(tessora.desktop.field().text()) << '\n';
    if (const auto layout = LayoutProvider(tessora.core.inputSources(), tessora.desktop.settings()).currentLayout()) {
        out << "layout: " << layout->id << " (" << layout->name << ")\n";
    }
}

}  // namespace

int PlaygroundCommand::run(const std::vector<std::string>& arguments, CommandIO io) {
    std::string error;
    const auto line = CommandLine::parse(arguments, SimulationOptions::syntax({}), error);
    if (!line) return failWith(io.err, error);
    const auto options = SimulationOptions::fromCommandLine(*line, error);
    if (!options) return failWith(io.err, error);
    if (!line->operands().empty()) return failWith(io.err, "playground reads its KEYS from standard input");

    const auto tessora = options->start();
    KeyScriptPlayer player(tessora->desktop, options->keysLayout());
    io.out << greeting << prompt << std::flush;
    // The prompt is printed in the loop's step, so it also appears after a line that failed and
    // took the continue. It has no line break and is flushed to show before the next read waits.
    for (std::string keys; std::getline(io.in, keys); io.out << prompt << std::flush) {
        // Input with Windows line endings leaves a carriage return that getline does not remove,
        // and it would otherwise be typed.
        if (!keys.empty() && keys.back() == '\r') keys.pop_back();
        const auto script = KeyScript::parse(keys, error);
        // Both failures come before any key is pressed, so the field is as the previous line left
        // it.
        if (!script || !player.play(*script, error)) {
            failWith(io.err, error);
            continue;
        }
        showState(io.out, *tessora);
    }
    // Ends the line of the last prompt once the input runs out.
    io.out << '\n';
    return 0;
}

}  // namespace tessora
