#pragma once

#include "cli/CommandLine.h"
#include "cli/LayoutChoice.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

class SimulatedTessora;

// How a command sets up the simulated desktop it types on: the layouts (--layouts,
// --active), the keyboard (--grp OPTION, the layout switch, default grp:alt_shift_toggle;
// --caps-on, Caps Lock on at start; --keys-layout LAYOUT, type as that layout's key caps
// show), the application in front (--app), the applications left alone (--exclude,
// repeated or a comma list) and autoreplace rules (--rule TRIGGER=REPLACEMENT, repeated).
class SimulationOptions {
public:
    // The options above, and these flags of the command's own.
    static CommandLine::Syntax syntax(std::set<std::string, std::less<>> flags);
    // None, with error set, for an unknown layout or a rule that is not TRIGGER=REPLACEMENT.
    static std::optional<SimulationOptions> fromCommandLine(const CommandLine& line, std::string& error);

    // The whole program on a fresh desktop set up as the options say, the application in
    // front and the active layout current.
    std::unique_ptr<SimulatedTessora> start() const;
    const std::optional<std::string>& keysLayout() const { return keysLayout_; }

private:
    struct Rule {
        std::string trigger;
        std::string replacement;
    };

    static std::optional<Rule> rule(const std::string& option, std::string& error);
    bool readKeyboard(const CommandLine& line, std::string& error);
    void bringApplicationToFront(SimulatedTessora& tessora) const;

    LayoutChoice layouts_;
    std::optional<std::string> keysLayout_;
    std::string layoutSwitch_;
    bool capsLockOn_ = false;
    std::optional<std::string> application_;
    std::vector<std::string> excluded_;
    std::vector<Rule> rules_;
};

}  // namespace tessora
