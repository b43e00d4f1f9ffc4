#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessora {

// Where a subcommand reads and writes; tests pass string streams.
struct CommandIO {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// One subcommand of tessora-cli.
class Command {
public:
    virtual ~Command() = default;
    virtual const char* name() const = 0;
    virtual const char* usage() const = 0;  // one or more lines after "tessora-cli "
    // The exit status. Errors are one line "tessora-cli: ..." on err.
    virtual int run(const std::vector<std::string>& arguments, CommandIO io) = 0;
};

}  // namespace tessora
