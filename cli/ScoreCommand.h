#pragma once

#include "cli/Command.h"

namespace tessora {

// Prints a word's score in a language and the evidence behind it: the alphabet, the
// n-gram margins and the spelling, part by part for a hyphenated word.
class ScoreCommand : public Command {
public:
    const char* name() const override { return "score"; }
    const char* usage() const override { return "score [--dictionary PATH] [WORD] LANGUAGE"; }
    int run(const std::vector<std::string>& arguments, CommandIO io) override;
};

}  // namespace tessora
