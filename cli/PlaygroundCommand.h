#pragma once

#include "cli/Command.h"

namespace tessora {

// An interactive session on one simulated desktop with the whole program running: each
// line read is typed as KEYS into the same field (its line break is not typed), then the
// field and the current layout are shown. A line that cannot be typed is reported and
// the session goes on until the input ends.
class PlaygroundCommand : public Command {
public:
    const char* name() const override { return "playground"; }
    const char* usage() const override {
        return "playground [--layouts us,ru] [--active us] [--app ID] [--exclude ID] [--rule TRIGGER=REPLACEMENT]\n"
               "                       [--keys-layout LAYOUT] [--grp OPTION] [--caps-on]";
    }
    int run(const std::vector<std::string>& arguments, CommandIO io) override;
};

}  // namespace tessora
