/*
 * Plays one script on a newly started program and prints the outcome. Usage mistakes and an
 * unreadable script are reported before the program starts; a character that no layout can type is
 * found only afterwards, because that check needs the desktop. Nothing is written to the output
 * unless the whole script was played.
 */
#include "cli/SimulateCommand.h"

#include "cli/CliErrors.h"
#include "cli/KeyScriptPlayer.h"
#include "cli/SimulationOptions.h"
#include "data/AutoreplaceStore.h"
#include "layouts/SystemInputSourceProvider.h"
#include "testing/RedactedLogCapture.h"
#include "testing/SimulatedTessora.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <ostream>

namespace tessora {

namespace {

// One line of JSON; bytes that are not UTF-8 are replaced instead of throwing.
std::string report(SimulatedTessora& tessora, const RedactedLogCapture* log) {
    // A missing layout or clipboard text becomes JSON null, which a reader can tell from an empty
    // string.
    const auto orNull = [](const std::optional<std::string>& value) {
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    };
    nlohmann::json fields{{"text", tessora.desktop.field().text()},
                          {"layout", orNull(tessora.core.inputSources().currentLayoutID())},
                          {"clipboard", orNull(tessora.desktop.clipboard().string())},
                          {"application", tessora.desktop.frontApplication().id}};
    if (log) fields["log"] = log->messages();
    // An indent of -1 keeps the report on one line, with line breaks in the text escaped; the
    // false leaves non-ASCII letters readable.
    return fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

int SimulateCommand::run(const std::vector<std::string>& arguments, CommandIO io) {
    std::string error;
    const auto line = CommandLine::parse(arguments, SimulationOptions::syntax({"json", "log"}), error);
    if (!line) return failWith(io.err, error);
    const auto options = SimulationOptions::fromCommandLine(*line, error);
    if (!options) return failWith(io.err, error);
    if (line->operands().empty()) return failWith(io.err, "simulate needs KEYS to type");
    if (line->flag("log") && !line->flag("json")) return failWith(io.err, "--log goes with --json");
    // The space between operands is typed too: the operands "ab" and "{enter}" type "ab", a space
    // and then Return.
    const auto script = KeyScript::parse(fmt::format("{}", fmt::join(line->operands(), " ")), error);
    if (!script) return failWith(io.err, error);

    // Set up before the program starts, so that messages from its start are captured, and declared
    // first so that it outlives the program.
    std::optional<RedactedLogCapture> log;
    if (line->flag("log")) log.emplace();
    const auto tessora = options->start();
    if (!KeyScriptPlayer(tessora->desktop, options->keysLayout()).play(*script, error)) return failWith(io.err, error);
    if (line->flag("json")) {
        io.out << report(*tessora, log ? &*log : nullptr) << '\n';
    } else {
        io.out << tessora->desktop.field().text();
    }
    return 0;
}

}  // namespace tessora
