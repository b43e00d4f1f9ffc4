#pragma once

#include "cli/Command.h"

namespace tessora {

// Types KEYS into the front application's field on a fresh simulated desktop with the
// whole program running, lets everything settle and prints the field's text as it is,
// without a line break added. Several KEYS are typed as one, joined by a space. --json
// prints one line instead: the text, the current layout, the clipboard's text and the
// front application, and with --log the log of the run with private values redacted.
class SimulateCommand : public Command {
public:
    const char* name() const override { return "simulate"; }
    const char* usage() const override {
        return "simulate [--layouts us,ru] [--active us] [--app ID] [--exclude ID] [--rule TRIGGER=REPLACEMENT]\n"
               "                       [--keys-layout LAYOUT] [--grp OPTION] [--caps-on] [--json [--log]] KEYS ...";
    }
    int run(const std::vector<std::string>& arguments, CommandIO io) override;
};

}  // namespace tessora
