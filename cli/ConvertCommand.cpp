/*
 * Converts operands or input lines and writes one result per line. The run method checks the
 * options, builds the simulated keyboard and gives both to a Conversion, whose call operator then
 * takes the texts one at a time. Results gather in a string that is written after the last text
 * succeeds, so a failure halfway leaves no partial output.
 */
#include "cli/ConvertCommand.h"

#include "cli/CliErrors.h"
#include "cli/CommandLine.h"
#include "cli/SimulatedKeyboard.h"
#include "support/Unicode.h"

#include <istream>
#include <ostream>

namespace tessora {

namespace {

std::vector<std::string> readLines(std::istream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Lines ended by "\r\n" keep the '\r' after getline, and it would be converted as part of
        // the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// The conversion to run on every text, chosen once.
class Conversion {
public:
    // The map is looked up once, from the layout current at this moment. The call operator
    // branches on maps_, not on target_, so a null map means the script-based conversion.
    Conversion(SimulatedKeyboard& keyboard, std::optional<KeyboardInputSourceInfo> target)
        : keyboard_(keyboard), target_(std::move(target)) {
        if (target_) {
            const auto active = keyboard_.converter().layoutProvider().currentLayout();
            maps_ = keyboard_.provider().characterMaps(*active, *target_);
        }
    }

    // Blank text yields nullopt, which run reports as an error, so one blank input line fails the
    // whole command.
    std::optional<std::string> operator()(const std::string& text) const {
        if (Unicode::trimmed(text).empty()) return std::nullopt;
        if (maps_) return LayoutConverter::mapCharacters(text, maps_->aToB);
        auto result = keyboard_.converter().convertMixedScript(text);
        if (!result) result = keyboard_.converter().convert(text);
        return result ? std::optional{std::move(result->text)} : std::nullopt;
    }

private:
    SimulatedKeyboard& keyboard_;
    std::optional<KeyboardInputSourceInfo> target_;
    std::shared_ptr<const CharacterMaps> maps_;
};

}  // namespace

int ConvertCommand::run(const std::vector<std::string>& arguments, CommandIO io) {
    std::string error;
    const auto line = CommandLine::parse(arguments, {.valued = {"layouts", "active", "to"}, .flags = {}}, error);
    if (!line) return failWith(io.err, error);
    const auto keyboard = SimulatedKeyboard::create(*line, error);
    if (!keyboard) return failWith(io.err, error);

    std::optional<KeyboardInputSourceInfo> target;
    if (const auto to = line->value("to")) {
        target = keyboard->layout(*to);
        if (!target) return failWith(io.err, "--to layout '" + *to + "' is not among --layouts");
    } else if (!keyboard->converter().layoutProvider().preferredPair()) {
        return failWith(io.err, "converting needs two different layouts");
    }

    const Conversion conversion(*keyboard, target);
    const std::vector<std::string> texts = line->operands().empty() ? readLines(io.in) : line->operands();
    std::string output;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto converted = conversion(texts[i]);
        // Inputs are counted from 1 in the message: texts[0] is input 1.
        if (!converted) return failWith(io.err, "nothing to convert in input " + std::to_string(i + 1));
        output += *converted;
        output += '\n';
    }
    io.out << output;
    return 0;
}

}  // namespace tessora
