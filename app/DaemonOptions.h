#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessora {

// The command line of the tessora program.
struct DaemonOptions {
    enum class Action { run, probe, help, version };

    // None, with the reason, for an argument it does not know. The program's name is not
    // among the arguments.
    static std::optional<DaemonOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string helpText();

    Action action = Action::run;
    bool verbose = false;
    bool openSettings = false;
};

}  // namespace tessora
