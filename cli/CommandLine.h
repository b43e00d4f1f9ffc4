#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// The options and operands of one subcommand: "--name value" or "--name=value" for
// options that take a value, "--name" for flags, "--" ends the options. An option with a
// value may be given more than once.
class CommandLine {
public:
    struct Syntax {
        std::set<std::string, std::less<>> valued;
        std::set<std::string, std::less<>> flags;
    };

    // None, with error set, for an unknown option or a missing value.
    static std::optional<CommandLine> parse(const std::vector<std::string>& arguments, const Syntax& syntax,
                                            std::string& error);

    // The items of a comma-separated list, empty ones left out.
    static std::vector<std::string> listItems(const std::string& list);

    // The last value given.
    std::optional<std::string> value(std::string_view name) const;
    // Every value given, in order.
    std::vector<std::string> values(std::string_view name) const;
    bool flag(std::string_view name) const;
    const std::vector<std::string>& operands() const { return operands_; }

private:
    std::map<std::string, std::vector<std::string>, std::less<>> values_;
    std::set<std::string, std::less<>> flags_;
    std::vector<std::string> operands_;
};

}  // namespace tessora
