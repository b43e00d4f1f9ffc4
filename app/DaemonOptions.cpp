/*
 * Matches the command line against one table whose entries each change the options, so that the
 * parser and the help text always know the same names.
 */
#include "app/DaemonOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace tessora {

namespace {

struct Option {
    std::string_view name;
    std::string_view meaning;
    void (*apply)(DaemonOptions& options);
};

// The help lists the options in this order. Those that choose an action share one field, so the
// last one given wins: --help --version ends as version, while --verbose and --settings set flags
// of their own and combine with any of them.
constexpr std::array options{
    Option{"--help", "show this help and exit", [](DaemonOptions& o) { o.action = DaemonOptions::Action::help; }},
    Option{"--version", "show the version and exit",
           [](DaemonOptions& o) { o.action = DaemonOptions::Action::version; }},
    Option{"--verbose", "log debug messages too", [](DaemonOptions& o) { o.verbose = true; }},
    Option{"--settings", "open the settings (of the running Tessora, when one runs)",
           [](DaemonOptions& o) { o.openSettings = true; }},
    Option{"--probe", "exit at once: 0 when the X display can be used, 1 when not",
           [](DaemonOptions& o) { o.action = DaemonOptions::Action::probe; }},
};

}  // namespace

// A name must match whole, so --verbose=1 is unknown. The first unknown argument ends the parsing
// and is named in error, which stays untouched on success.
std::optional<DaemonOptions> DaemonOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
    DaemonOptions parsed;
    for (const std::string& argument : arguments) {
        const auto known = std::find_if(options.begin(), options.end(),
                                        [&](const Option& option) { return option.name == argument; });
        if (known == options.end()) {
            error = fmt::format("unknown argument '{}'", argument);
            return std::nullopt;
        }
        known->apply(parsed);
    }
    return parsed;
}

std::string DaemonOptions::helpText() {
    std::string text =
        "Usage: tessora [options]\n\n"
        "Fixes words typed in the wrong keyboard layout as they are finished, on an X11 desktop.\n"
        "It reads its settings from $XDG_CONFIG_HOME and keeps its data under $XDG_DATA_HOME/Tessora.\n\n"
        "Options:\n";
    // Names are padded to 12 characters: --settings has 10 and gets two spaces before its meaning.
    for (const Option& option : options) text += fmt::format("  {:<12}{}\n", option.name, option.meaning);
    return text;
}

}  // namespace tessora
