#pragma once

#include "cli/Command.h"

#include <optional>
#include <string>

namespace tessora {

class SimulatedKeyboard;
struct KeyboardInputSourceInfo;

// Converts text as the hotkey converts a selection (the minority script of mixed text,
// else within the preferred pair), or from the active layout into the one named by --to.
// Reads one text per line from standard input when none is given. Prints nothing unless
// every text converts.
class ConvertCommand : public Command {
public:
    const char* name() const override { return "convert"; }
    const char* usage() const override { return "convert [--layouts us,ru] [--active us] [--to ru] [TEXT ...]"; }
    int run(const std::vector<std::string>& arguments, CommandIO io) override;
};

}  // namespace tessora
