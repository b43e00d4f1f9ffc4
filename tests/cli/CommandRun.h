#pragma once

#include "cli/Command.h"

#include <sstream>
#include <string>
#include <vector>

namespace tessora::test {

// What one run of a command gave back.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the command on string streams, with input as its standard input.
inline Outcome run(Command& command, const std::vector<std::string>& arguments, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = command.run(arguments, {in, out, err});
    return {status, out.str(), err.str()};
}

}  // namespace tessora::test
