/*
 * Prints the auto-switch engine's verdict on words taken from the operands or, without operands,
 * from the input lines. One JudgementStack is built first and serves every word, since loading it
 * is the costly part. Each verdict is written before the next input line is read.
 */
#include "cli/DecideCommand.h"

#include "cli/CliErrors.h"
#include "cli/CommandLine.h"
#include "cli/JudgementStack.h"

#include <istream>
#include <ostream>

namespace tessora {

namespace {

void printDecision(std::ostream& out, const AutoSwitchEngine& engine, const std::string& word) {
    out << word << '\t';
    if (const auto decision = engine.decide(word)) {
        out << decision->converted << '\t' << decision->targetLayout.id << '\n';
    } else {
        out << "-\n";
    }
}

}  // namespace

int DecideCommand::run(const std::vector<std::string>& arguments, CommandIO io) {
    std::string error;
    const auto line =
        CommandLine::parse(arguments, {.valued = {"layouts", "active", "dictionary"}, .flags = {}}, error);
    if (!line) return failWith(io.err, error);
    const auto stack = JudgementStack::create(*line, error);
    if (!stack) return failWith(io.err, error);

    for (const std::string& word : line->operands()) printDecision(io.out, stack->engine(), word);
    if (!line->operands().empty()) return 0;
    // An empty line is judged like any other, so output lines pair up with input lines one to one.
    for (std::string word; std::getline(io.in, word);) {
        if (!word.empty() && word.back() == '\r') word.pop_back();
        printDecision(io.out, stack->engine(), word);
    }
    return 0;
}

}  // namespace tessora
