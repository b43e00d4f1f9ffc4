#pragma once

#include "cli/Command.h"

namespace tessora {

// Lists the simulated layouts: id, name and primary language, tab-separated.
class LayoutsCommand : public Command {
public:
    const char* name() const override { return "layouts"; }
    const char* usage() const override { return "layouts [--layouts us,ru,...]"; }
    int run(const std::vector<std::string>& arguments, CommandIO io) override;
};

}  // namespace tessora
