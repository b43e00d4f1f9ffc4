#pragma once

#include "cli/Command.h"

namespace tessora {

// Judges each word as if it had just been finished with the --active layout current, and
// prints one line per word: the word, a tab, and either the conversion, a tab and the
// target layout id, or "-". Reads one word per line from standard input when none is given.
class DecideCommand : public Command {
public:
    const char* name() const override { return "decide"; }
    const char* usage() const override {
        return "decide [--layouts us,ru] [--active us] [--dictionary PATH] [WORD ...]";
    }
    int run(const std::vector<std::string>& arguments, CommandIO io) override;
};

}  // namespace tessora
